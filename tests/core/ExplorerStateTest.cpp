// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include "ExplorerState.h"

using namespace vortane;

namespace {

// Builds a state and runs InitExplorerState on it, so every test starts from derived default views
// rather than from whatever the constructor leaves.
ExplorerState DefaultState()
{
    ExplorerState s;
    InitExplorerState(s);
    return s;
}

}  // namespace

TEST(ExplorerState, DefaultsAfterInit)
{
    const ExplorerState s = DefaultState();
    EXPECT_EQ(s.PView.XMin, -2.25L);
    EXPECT_EQ(s.PView.XMax, 0.75L);
    EXPECT_EQ(s.PView.YMin, -1.5L);
    EXPECT_EQ(s.PView.YMax, 1.5L);
    // StepX is the span over the 400 columns of the P rectangle, 3 / 400 = 0.0075; StepY is
    // negative because pixel rows grow downward, 3 over -300 rows.
    EXPECT_EQ(s.PView.StepX, 3.0L / 400);
    EXPECT_EQ(s.PView.StepY, 3.0L / -300);
    EXPECT_EQ(s.ZView.XMin, -2.0L);
    EXPECT_EQ(s.ZView.XMax, 2.0L);
    EXPECT_EQ(s.ZView.YMin, -2.0L);
    EXPECT_EQ(s.ZView.YMax, 2.0L);
    // The Z rectangle is 200 pixels wide for 4 units, so each step is 4 / 200 = 0.02 in magnitude.
    EXPECT_EQ(s.ZView.StepX, 0.02L);
    EXPECT_EQ(s.ZView.StepY, -0.02L);
    EXPECT_EQ(s.MNmax, 100);
    EXPECT_EQ(s.JNmax, 100);
    EXPECT_EQ(s.MColors, 340);
    EXPECT_EQ(s.JColors, 270);
    // The mark sits on the plane origin: 50 + 2.25 / 0.0075 = 350 and 440 - 1.5 / 0.01 = 290.
    EXPECT_EQ(s.MarkX, 350);
    EXPECT_EQ(s.MarkY, 290);
    EXPECT_EQ(s.Degree, 2);
    EXPECT_FALSE(s.Started);
    EXPECT_FALSE(s.FirstStartDone);
    EXPECT_TRUE(s.RedrawP);
    EXPECT_TRUE(s.RedrawZ);
    EXPECT_TRUE(s.SaveFileName.empty());
}

// InitExplorerState keeps Degree, ChanB, Started and SaveFileName, but clears FirstStartDone even
// when it was set.
TEST(ExplorerState, InitLeavesDegreeChannelsStartedAndFileNameAlone)
{
    ExplorerState s;
    s.Degree = 5;
    s.ChanB = 1;
    s.Started = true;
    s.SaveFileName = "/tmp/x.bmp";
    s.FirstStartDone = true;
    InitExplorerState(s);
    EXPECT_EQ(s.Degree, 5);
    EXPECT_EQ(s.ChanB, 1);
    EXPECT_TRUE(s.Started);
    EXPECT_EQ(s.SaveFileName, "/tmp/x.bmp");
    EXPECT_FALSE(s.FirstStartDone);
}

// zPlane chooses ZView over PView; px and py are the pixel, and x and y are the plane point
// expected exactly.
struct PixelCase {
    const char* name;
    bool zPlane;
    int px, py;
    Real x, y;
};

class PixelToPlaneTest : public testing::TestWithParam<PixelCase> {};

TEST_P(PixelToPlaneTest, ExactPlanePoint)
{
    const auto& c = GetParam();
    const ExplorerState s = DefaultState();
    const PlanePoint p = PixelToPlane(c.zPlane ? s.ZView : s.PView, c.px, c.py);
    EXPECT_EQ(p.X, c.x);
    EXPECT_EQ(p.Y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Defaults, PixelToPlaneTest,
    testing::Values(PixelCase{"POrigin", false, 350, 290, 0.0L, 0.0L},
                    PixelCase{"PCentre", false, 250, 290, -0.75L, 0.0L},
                    PixelCase{"PBottomLeft", false, 50, 440, -2.25L, -1.5L},
                    PixelCase{"PTopRight", false, 450, 140, 0.75L, 1.5L},
                    PixelCase{"ZCentre", true, 730, 280, 0.0L, 0.0L},
                    PixelCase{"ZBottomLeft", true, 630, 380, -2.0L, -2.0L},
                    PixelCase{"ZTopRight", true, 830, 180, 2.0L, 2.0L}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExplorerState, PixelToPlaneRoundsProductThenSum)
{
    // A view whose step is not exact: the product must be rounded before the sum.
    PlaneView v = DefaultState().PView;
    // A centre of 0.1 and a half width of 0.3 give a step of 0.6 / 400, which long double cannot
    // hold exactly, so the order of rounding shows in the result.
    v.Xc = 0.1L;
    v.HalfX = v.HalfY = 0.3L;
    DeriveView(v);
    const Real dx = 123;
    volatile Real product = dx * v.StepX;  // forced to memory: rounded once
    const Real expected = product + v.XMin;
    // The column is 123 past Left, so a fused multiply-add or a reordered formula in PixelToPlane
    // would give a different last bit.
    EXPECT_EQ(PixelToPlane(v, v.Left + 123, v.Bottom).X, expected);
}

TEST(ExplorerState, ResetPViewHomeViews)
{
    // Degree 2 homes at XMin -2.25 and every other degree at -1.5, both 3 units wide, so the
    // origin column is 350 or 50 + 1.5 / 0.0075 = 250.
    for (int degree = 2; degree <= 6; ++degree) {
        SCOPED_TRACE(degree);
        ExplorerState s = DefaultState();
        s.PView.Xc = 0.3L;
        s.PView.Yc = -0.2L;
        s.PView.HalfX = s.PView.HalfY = 0.01L;
        s.Px = 0.1L;
        s.Py = 0.2L;
        s.MarkX = s.MarkY = 7;
        const PlaneView zBefore = s.ZView;
        ResetPView(s, degree);
        // ResetPView leaves the derived fields stale, as the next test checks, so DeriveView must
        // run before XMin or the steps are read.
        DeriveView(s.PView);
        const Real xMin = degree == 2 ? -2.25L : -1.5L;
        EXPECT_EQ(s.PView.XMin, xMin);
        EXPECT_EQ(s.PView.XMax, xMin + 3);
        EXPECT_EQ(s.PView.YMin, -1.5L);
        EXPECT_EQ(s.PView.StepX, 0.0075L);
        EXPECT_EQ(s.PView.StepY, 3.0L / -300);
        EXPECT_EQ(s.Px, 0);
        EXPECT_EQ(s.Py, 0);
        const PixelPos origin = PlaneToPixel(s.PView, 0, 0);
        EXPECT_EQ(s.MarkX, origin.X);
        EXPECT_EQ(s.MarkY, origin.Y);
        EXPECT_EQ(s.MarkX, degree == 2 ? 350 : 250);
        EXPECT_EQ(s.MarkY, 290);
        // ResetPView touches only the P view, the point and the mark.
        EXPECT_EQ(s.ZView.Xc, zBefore.Xc);
        EXPECT_EQ(s.ZView.HalfX, zBefore.HalfX);
    }
}

TEST(ExplorerState, ResetPViewDoesNotDerive)
{
    ExplorerState s = DefaultState();
    ResetPView(s, 3);
    EXPECT_EQ(s.PView.XMin, -2.25L);  // still the degree-2 derived value
}

TEST(ExplorerState, PlaneToPixelRoundsTiesToEven)
{
    // A Z view with a step of exactly one unit, so that halfway points are exact.
    const ExplorerState s = DefaultState();
    // The default Z view spans 4 units over 200 columns; a half of 100 makes it 200 units over 200
    // columns.
    PlaneView v = s.ZView;
    v.HalfX = v.HalfY = 100;  // step 1 exactly, so the halves are exact
    DeriveView(v);
    EXPECT_EQ(PlaneToPixel(v, -100 + 0.5L, 0).X, 630);  // 0.5 -> 0
    EXPECT_EQ(PlaneToPixel(v, -100 + 1.5L, 0).X, 632);  // 1.5 -> 2
    EXPECT_EQ(PlaneToPixel(v, -100 + 2.5L, 0).X, 632);  // 2.5 -> 2
    EXPECT_EQ(PlaneToPixel(v, 0, -100 + 0.5L).Y, 380);  // -0.5 -> -0 (even)
    EXPECT_EQ(PlaneToPixel(v, 0, -100 + 1.5L).Y, 378);  // -1.5 -> -2
}

// half is applied to both HalfX and HalfY, xc and yc are the view centre, and x and y are a point
// outside the view.
struct FarCase {
    const char* name;
    Real half;
    Real xc, yc;
    Real x, y;
};

class PlaneToPixelFarTest : public testing::TestWithParam<FarCase> {};

TEST_P(PlaneToPixelFarTest, StaysOutsideTheRectangle)
{
    const auto& c = GetParam();
    ExplorerState s = DefaultState();
    s.PView.Xc = c.xc;
    s.PView.Yc = c.yc;
    s.PView.HalfX = s.PView.HalfY = c.half;
    DeriveView(s.PView);
    const PixelPos pos = PlaneToPixel(s.PView, c.x, c.y);
    // The pixel is printed when the check fails, so a wrapped coordinate shows its value.
    EXPECT_FALSE(StrictlyInside(s.PView, pos.X, pos.Y)) << pos.X << "," << pos.Y;
    // Not wrapped: each coordinate lies on the side of the rectangle where the point lies.
    if (c.x > s.PView.XMax) {
        EXPECT_GT(pos.X, s.PView.Right);
    }
    if (c.x < s.PView.XMin) {
        EXPECT_LT(pos.X, s.PView.Left);
    }
    // A point above YMax must map to a row above Top, which is a smaller Y because rows grow
    // downward.
    if (c.y > s.PView.YMax) {
        EXPECT_LT(pos.Y, s.PView.Top);
    }
    if (c.y < s.PView.YMin) {
        EXPECT_GT(pos.Y, s.PView.Bottom);
    }
}

// WrapCandidate lands on column 50 + 65786 = 65836, and 65836 mod 65536 = 300 lies between 50 and
// 450. HugeFinite at a step of 5e-14 is about 1e4013 pixels away, beyond every integer type, yet
// must still fall on the right side.
INSTANTIATE_TEST_SUITE_P(Far, PlaneToPixelFarTest,
    testing::Values(
        // 2000 units right of the default view: 266667 columns, beyond 16 bits.
        FarCase{"ThousandsRight", 1.5L, -0.75L, 0, 2000, 0},
        FarCase{"ThousandsLeftBelow", 1.5L, -0.75L, 0, -3000, -5000},
        // Just beyond 65536 columns would wrap to a pixel inside if truncated to 16 bits.
        FarCase{"WrapCandidate", 1.5L, -0.75L, 0, -2.25L + (65536 + 250) * 0.0075L, 0},
        // Deep zoom: a fraction of a unit away is billions of pixels.
        FarCase{"DeepZoomTenth", 1e-11L, -0.743643887037151L, 0.131825904205330L, 0, 0},
        FarCase{"DeepZoomAbove", 1e-11L, -0.5L, 0, -0.5L, 0.25L},
        FarCase{"HugeFinite", 1e-11L, 0, 0, 1e4000L, -1e4000L}),
    [](const auto& info) { return std::string(info.param.name); });

// The P rectangle borders are columns 50 and 450 and rows 140 and 440; the Z rectangle's are 630
// and 830, 180 and 380. Only pixels strictly between them count as inside.
TEST(ExplorerState, StrictlyInsideExcludesBorders)
{
    const ExplorerState s = DefaultState();
    EXPECT_TRUE(StrictlyInside(s.PView, 51, 141));
    EXPECT_TRUE(StrictlyInside(s.PView, 449, 439));
    EXPECT_FALSE(StrictlyInside(s.PView, 50, 290));
    EXPECT_FALSE(StrictlyInside(s.PView, 450, 290));
    EXPECT_FALSE(StrictlyInside(s.PView, 250, 140));
    EXPECT_FALSE(StrictlyInside(s.PView, 250, 440));
    EXPECT_TRUE(StrictlyInside(s.ZView, 631, 181));
    EXPECT_FALSE(StrictlyInside(s.ZView, 630, 181));
    EXPECT_FALSE(StrictlyInside(s.ZView, 631, 380));
}
