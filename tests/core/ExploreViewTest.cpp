// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ExploreView.h"
#include "RealBits.h"
#include "ViewGeometry.h"

using namespace vortane;
using test::Hex;

namespace {

ExplorePlace At(Real xc, Real yc, Real half, PlaneKind plane = PlaneKind::P)
{
    ExplorePlace place;
    place.plane = plane;
    place.xc = xc;
    place.yc = yc;
    place.half = half;
    return place;
}

ExploreView ViewAt(int width, int height, const ExplorePlace& place)
{
    ExploreView view(width, height);
    EXPECT_TRUE(view.Go(place));
    return view;
}

// The view's geometry is the renderer's for --size WxH --square: steps of half * 2 over the
// pixel differences, the half-height scaled by (H - 1) / (W - 1).
TEST(ExploreViewTest, GeometryIsTheSquarePixelStill)
{
    const struct {
        int w, h;
        Real half;
    } cases[] = {{401, 301, 1.5L}, {2, 2, 1e-10L}, {640, 480, 0.1L}, {1000, 7, 3}, {65536, 65536, 2}};
    for (const auto& c : cases) {
        const PlaneView v = ViewForPlace(At(0.25L, -0.1L, c.half), c.w, c.h);
        EXPECT_EQ(v.Right - v.Left, c.w - 1);
        EXPECT_EQ(v.Bottom - v.Top, c.h - 1);
        EXPECT_EQ(Hex(v.HalfY), Hex((c.half * (c.h - 1)) / (c.w - 1))) << c.w << "x" << c.h;
        EXPECT_EQ(Hex(v.StepX), Hex(PixelStep(c.half, c.w - 1)));
        EXPECT_EQ(Hex(v.StepY), Hex(PixelStep(v.HalfY, -(c.h - 1))));
        EXPECT_EQ(Hex(v.XMin), Hex(0.25L - c.half));
    }
}

// One unit in the last place of a value: the spacing of the extended numbers at its magnitude.
Real Ulp(Real value)
{
    const Real a = std::fabs(value);
    return std::nextafter(a, std::numeric_limits<Real>::infinity()) - a;
}

// The plane point under the cursor stays under it. A pixel's coordinate is the sum
// (column * step) + (centre - half): the new centre is searched among the neighbours of the
// computed one until the sum gives the old coordinate exactly. That is possible whenever the old
// coordinate lies on the grid of sums the new view can form; otherwise (a coordinate much
// nearer to 0 than the view's corner, where the corner's coarser grid decides) it is off by
// at most one unit in the last place of the view's corner coordinate, a tiny share of a pixel.
TEST(ExploreViewTest, WheelZoomKeepsThePointUnderTheCursor)
{
    const struct {
        ExplorePlace place;
        Real factor;
        bool alwaysExact;
    } cases[] = {
        {At(-0.75L, 0, 1.5L), 0.8L, false},
        {At(-0.75L, 0, 1.5L), 1.25L, true},
        {At(-0.743643887037151L, 0.131825904205330L, 1e-9L), 0.5L, true},
        {At(-0.743643887037151L, 0.131825904205330L, 1e-15L), 0.8L, true},
        {At(0.3L, -0.0123456789L, 0.01L), 2.0L, false},
        {At(0, 0, 2, PlaneKind::Z), 0.8L, false},
    };
    const int w = 97, h = 61;
    int exact = 0;
    int all = 0;
    for (const auto& c : cases) {
        for (int u = 0; u < w; u += 8) {
            for (int v = 0; v < h; v += 6) {
                ExploreView view = ViewAt(w, h, c.place);
                const PlanePoint before = view.PointAt(u, v);
                ASSERT_TRUE(view.ZoomAbout(u, v, c.factor));
                EXPECT_EQ(Hex(view.Place().half), Hex(c.place.half * c.factor));
                const PlanePoint after = view.PointAt(u, v);
                const bool same = Hex(after.X) == Hex(before.X) && Hex(after.Y) == Hex(before.Y);
                exact += same;
                ++all;
                EXPECT_TRUE(same || !c.alwaysExact) << &c - cases << ": " << u << "," << v;
                const PlaneView shown = view.View();
                EXPECT_LE(std::fabs(after.X - before.X), Ulp(shown.XMin)) << u << "," << v;
                EXPECT_LE(std::fabs(after.Y - before.Y), Ulp(shown.YMin)) << u << "," << v;
            }
        }
    }
    // Most points come back exactly (747 of 858 when this was written).
    EXPECT_GT(exact, all * 3 / 4);
}

TEST(ExploreViewTest, PanMovesThePictureByWholePixels)
{
    const struct {
        int du, dv;
    } moves[] = {{10, 0}, {0, -7}, {-33, 20}, {96, 60}, {-96, -60}, {500, 0}};
    for (const auto& m : moves) {
        ExploreView view = ViewAt(97, 61, At(-0.5L, 0.25L, 0.125L));
        const int u = m.du >= 0 ? 0 : 96;
        const int v = m.dv >= 0 ? 0 : 60;
        const PlanePoint before = view.PointAt(u, v);
        ASSERT_TRUE(view.Pan(m.du, m.dv));
        const PlanePoint after = view.PointAt(u + m.du, v + m.dv);
        EXPECT_EQ(Hex(after.X), Hex(before.X)) << m.du << "," << m.dv;
        EXPECT_EQ(Hex(after.Y), Hex(before.Y)) << m.du << "," << m.dv;
        EXPECT_EQ(Hex(view.Place().half), Hex(0.125L));
        // Moving right shows what was left of the centre: the centre's real part decreases.
        EXPECT_EQ(view.Place().xc < -0.5L, m.du > 0);
        EXPECT_EQ(view.Place().yc > 0.25L, m.dv > 0);
    }
}

// A drag puts the grabbed point under the pixel where the button is released.
TEST(ExploreViewTest, DragPutsTheGrabbedPointUnderTheCursor)
{
    const struct {
        int u0, v0, u1, v1;
    } drags[] = {{10, 10, 40, 20}, {96, 60, 0, 0}, {50, 30, 50, 31}, {5, 50, 200, -40}};
    for (const auto& d : drags) {
        ExploreView view = ViewAt(97, 61, At(-0.1L, 0.65L, 0.02L));
        const PlanePoint grabbed = view.PointAt(d.u0, d.v0);
        ASSERT_TRUE(view.Drag(d.u0, d.v0, d.u1, d.v1));
        const PlanePoint dropped = view.PointAt(d.u1, d.v1);
        EXPECT_EQ(Hex(dropped.X), Hex(grabbed.X)) << d.u0 << "," << d.v0;
        EXPECT_EQ(Hex(dropped.Y), Hex(grabbed.Y)) << d.u0 << "," << d.v0;
    }
}

TEST(ExploreViewTest, BoxZoomCentresOnTheBoxAndFitsIt)
{
    const struct {
        int u0, v0, u1, v1;
    } boxes[] = {{10, 10, 40, 20}, {40, 20, 10, 10}, {0, 0, 96, 60}, {50, 5, 53, 55}, {3, 30, 90, 33}};
    for (const auto& b : boxes) {
        ExploreView view = ViewAt(97, 61, At(-0.75L, 0, 1.5L));
        const PlanePoint a = view.PointAt(b.u0, b.v0);
        const PlanePoint c = view.PointAt(b.u1, b.v1);
        ASSERT_TRUE(view.ZoomToBox(b.u0, b.v0, b.u1, b.v1));
        EXPECT_EQ(Hex(view.Place().xc), Hex((a.X + c.X) / 2));
        EXPECT_EQ(Hex(view.Place().yc), Hex((a.Y + c.Y) / 2));
        const PlaneView v = view.View();
        for (const PlanePoint& p : {a, c}) {
            EXPECT_GE(p.X, v.XMin);
            EXPECT_LE(p.X, v.XMax);
            EXPECT_GE(p.Y, v.YMin);
            EXPECT_LE(p.Y, v.YMax);
        }
        // Fits tightly: one side of the box spans the whole view's side.
        const bool widthBound = std::abs(b.u1 - b.u0) * 60 >= std::abs(b.v1 - b.v0) * 96;
        const Real span = widthBound ? std::fabs(c.X - a.X) : std::fabs(c.Y - a.Y);
        const Real side = widthBound ? v.XMax - v.XMin : v.YMax - v.YMin;
        EXPECT_NEAR(static_cast<double>(span / side), 1.0, 1e-15);
    }
}

TEST(ExploreViewTest, TinyBoxesAndImpossibleZoomsLeaveTheViewAsItWas)
{
    ExploreView view(97, 61);
    const ExplorePlace before = view.Place();
    EXPECT_FALSE(view.ZoomToBox(10, 10, 12, 40));
    EXPECT_FALSE(view.ZoomToBox(10, 10, 10, 10));
    EXPECT_FALSE(view.ZoomAbout(5, 5, 1e-4940L));   // steps would be subnormal
    EXPECT_FALSE(view.ZoomAbout(5, 5, 1e120L));     // beyond 1e100
    EXPECT_FALSE(view.Go(At(2e100L, 0, 1.5L)));        // the centre would leave the plane's range
    EXPECT_TRUE(view.Place() == before);
    EXPECT_FALSE(view.CanGoBack());

    // The smallest half-width that still has normal steps is accepted, just below it is not.
    ExploreView deep(97, 61);
    const Real smallest = SmallestHalfExtent(96) * 96 / 60;  // the half-height's bound decides
    EXPECT_FALSE(deep.Go(At(0, 0, smallest * 0.5L)));
    EXPECT_TRUE(deep.Go(At(0, 0, smallest * 2)));
}

// Joined steps are one entry; steps that come back to where they began leave none.
TEST(ExploreViewTest, JoinSinceMakesTheStepsOneEntry)
{
    ExploreView view(97, 61);
    const ExplorePlace home = view.Place();
    ASSERT_TRUE(view.Pan(3, 0));
    const ExplorePlace panned = view.Place();
    const std::size_t start = view.HistoryIndex();
    ASSERT_TRUE(view.ZoomAbout(10, 10, 0.8L));
    ASSERT_TRUE(view.ZoomAbout(10, 10, 0.8L));
    ASSERT_TRUE(view.ZoomAbout(30, 40, 0.8L));
    const ExplorePlace zoomed = view.Place();
    view.JoinSince(start);
    EXPECT_EQ(view.HistorySize(), 3u);
    EXPECT_TRUE(view.Place() == zoomed);
    EXPECT_TRUE(view.Back());
    EXPECT_TRUE(view.Place() == panned);
    EXPECT_TRUE(view.Back());
    EXPECT_TRUE(view.Place() == home);

    // Not before the shown entry: nothing changes.
    view.JoinSince(0);
    view.JoinSince(5);
    EXPECT_EQ(view.HistorySize(), 3u);
    EXPECT_TRUE(view.Place() == home);

    // Out and back to the same place: the joined steps leave no entry.
    EXPECT_TRUE(view.Forward());
    ASSERT_TRUE(view.Pan(4, 0));
    ASSERT_TRUE(view.Go(panned));
    view.JoinSince(1);
    EXPECT_EQ(view.HistorySize(), 2u);
    EXPECT_TRUE(view.Place() == panned);
    EXPECT_FALSE(view.CanGoForward());
}

// The zoom keys zoom about the middle: the centre stays exactly, in and out, whether the view
// has a middle pixel (odd sizes) or not (even sizes, where the middle lies between pixels).
class ExploreViewZoomKeys : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ExploreViewZoomKeys, KeepTheCentreExactly)
{
    ExploreView view(GetParam().first, GetParam().second);
    ExplorePlace place = view.Place();
    place.xc = -0.743643887037151L;
    place.yc = 0.131825904205330L;
    place.half = 0.001L;
    ASSERT_TRUE(view.Go(place));
    for (const Real factor : {0.5L, 2.0L, 2.0L, 0.5L, 0.5L}) {
        ASSERT_TRUE(view.Zoom(factor));
        EXPECT_EQ(view.Place().xc, place.xc) << factor;
        EXPECT_EQ(view.Place().yc, place.yc) << factor;
    }
    EXPECT_EQ(view.Place().half, place.half * 0.5L);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ExploreViewZoomKeys,
                         ::testing::Values(std::pair{800, 600}, std::pair{801, 601}, std::pair{800, 601},
                                           std::pair{2, 2}));

TEST(ExploreViewTest, HistoryGoesBackAndForwardAndForgetsTheOldFuture)
{
    ExploreView view(97, 61);
    const ExplorePlace home = view.Place();
    ASSERT_TRUE(view.Zoom(0.5L));
    const ExplorePlace zoomed = view.Place();
    ASSERT_TRUE(view.Pan(10, 0));
    const ExplorePlace panned = view.Place();
    EXPECT_TRUE(view.Back());
    EXPECT_TRUE(view.Place() == zoomed);
    EXPECT_TRUE(view.Back());
    EXPECT_TRUE(view.Place() == home);
    EXPECT_FALSE(view.Back());
    EXPECT_TRUE(view.Forward());
    EXPECT_TRUE(view.Forward());
    EXPECT_TRUE(view.Place() == panned);
    EXPECT_FALSE(view.Forward());

    EXPECT_TRUE(view.Back());
    ASSERT_TRUE(view.Pan(0, 5));  // a new step drops the steps ahead
    EXPECT_FALSE(view.CanGoForward());
    EXPECT_TRUE(view.Back());
    EXPECT_TRUE(view.Place() == zoomed);

    // A restart forgets the history; a place that cannot be shown changes nothing.
    EXPECT_FALSE(view.Restart(At(0, 0, -1)));
    EXPECT_TRUE(view.CanGoBack());
    EXPECT_TRUE(view.Restart(At(0, 0, 1)));
    EXPECT_FALSE(view.CanGoBack());
    EXPECT_FALSE(view.CanGoForward());
    EXPECT_EQ(view.Place().half, 1);

    // Going to the place shown adds no entry.
    ExploreView same(97, 61);
    EXPECT_TRUE(same.Go(same.Place()));
    EXPECT_FALSE(same.CanGoBack());
}

TEST(ExploreViewTest, HomeDependsOnPlaneDegreeAndShape)
{
    const struct {
        PlaneKind plane;
        int degree, w, h;
        Real xc, half;
    } cases[] = {
        {PlaneKind::P, 2, 401, 401, -0.75L, 1.5L},
        {PlaneKind::P, 3, 401, 401, 0, 1.5L},
        {PlaneKind::P, 6, 301, 401, 0, 1.5L},       // tall: the half-width is the home half
        {PlaneKind::P, 2, 801, 401, -0.75L, 3.0L},  // wide: the half-height is
        {PlaneKind::Z, 2, 401, 401, 0, 2.0L},
    };
    for (const auto& c : cases) {
        ExplorePlace place = At(1, 1, 1e-5L, c.plane);
        place.degree = c.degree;
        const ExplorePlace home = HomePlace(place, c.w, c.h);
        EXPECT_EQ(Hex(home.xc), Hex(c.xc));
        EXPECT_EQ(home.yc, 0);
        EXPECT_EQ(Hex(home.half), Hex(c.half)) << c.w << "x" << c.h;
    }
}

// Every place the fields show comes back exactly from their texts.
TEST(ExploreViewTest, FieldsRoundTripExactly)
{
    const Real values[] = {-0.75L, 0.1L, 1.0L / 3, std::nextafter(0.1L, 1.0L), 1e-300L, -1e100L, 1e-4000L, 0};
    for (const Real x : values) {
        ExplorePlace place = At(x, -x / 7, std::fabs(x) > 0 && std::fabs(x) < 1e99L ? std::fabs(x) : 1.25L);
        place.limit = 2147483647;
        place.colors = 1;
        place.channels = Channels{1, 0, 1};
        const ExploreFields fields = FieldsOf(place);
        const FieldsResult back = PlaceFromFields(fields, ExplorePlace{}, 97, 61);
        ASSERT_TRUE(back.place) << back.problem;
        EXPECT_EQ(Hex(back.place->xc), Hex(place.xc)) << fields.x;
        EXPECT_EQ(Hex(back.place->yc), Hex(place.yc)) << fields.y;
        EXPECT_EQ(Hex(back.place->half), Hex(place.half)) << fields.half;
        EXPECT_TRUE(*back.place == place);
        EXPECT_LE(fields.x.size(), 27u);
    }
    EXPECT_EQ(FieldsOf(At(-0.75L, 0, 1.5L)).x, "-0.75");
    EXPECT_EQ(FieldsOf(At(0.1L, 0, 1.5L)).x, "0.1");
    EXPECT_EQ(FieldsOf(At(static_cast<Real>(0.1), 0, 1.5L)).x, "0.10000000000000000555");
}

TEST(ExploreViewTest, FieldsRefuseWhatCannotBeShown)
{
    const struct {
        ExploreFields fields;
        std::string problemStart;
    } cases[] = {
        {{"7", "0", "0", "1", "100", "340", "110"}, "degree"},
        {{"x", "0", "0", "1", "100", "340", "110"}, "degree"},
        {{"2", "0,5", "0", "1", "100", "340", "110"}, "centre"},
        {{"2", "1e101", "0", "1", "100", "340", "110"}, "centre"},
        {{"2", "0", "nan", "1", "100", "340", "110"}, "centre"},
        {{"2", "0", "0", "-1", "100", "340", "110"}, "half-width"},
        {{"2", "0", "0", "1e-4940", "100", "340", "110"}, "half-width"},
        {{"2", "0", "0", "", "100", "340", "110"}, "half-width"},
        {{"2", "0", "0", "1", "0", "340", "110"}, "limit"},
        {{"2", "0", "0", "1", "2147483648", "340", "110"}, "limit"},
        {{"2", "0", "0", "1", "100", "1001", "110"}, "colour offset"},
        {{"2", "0", "0", "1", "100", "340", "12"}, "channels"},
        {{"2", "0", "0", "1", "100", "340", "0110"}, "channels"},
    };
    for (const auto& c : cases) {
        const FieldsResult result = PlaceFromFields(c.fields, ExplorePlace{}, 97, 61);
        EXPECT_FALSE(result.place) << c.problemStart;
        EXPECT_EQ(result.problem.rfind(c.problemStart, 0), 0u) << result.problem;
    }
}

TEST(ExploreViewTest, ANewDegreeAloneGoesToItsHome)
{
    const ExplorePlace current = HomePlace(ExplorePlace{}, 97, 97);
    ExploreFields fields = FieldsOf(current);
    fields.degree = "3";
    const FieldsResult home = PlaceFromFields(fields, current, 97, 97);
    ASSERT_TRUE(home.place);
    EXPECT_EQ(home.place->degree, 3);
    EXPECT_EQ(home.place->xc, 0);
    fields.x = "0.5";  // a typed centre is kept
    const FieldsResult typed = PlaceFromFields(fields, current, 97, 97);
    ASSERT_TRUE(typed.place);
    EXPECT_EQ(typed.place->xc, 0.5L);
}

TEST(ExploreViewTest, CommandLineNamesTheSizeAndSquarePixels)
{
    ExplorePlace place = At(-0.75L, 0.1L, 1.5L);
    EXPECT_EQ(PlaceCommandLine(place, 640, 480, "out.png"),
              "vortane-render --plane p --degree 2 --centre=-0.75,0.1 --half=1.5 --limit 100 --colors 340 "
              "--channels 110 --image out.png --size 640x480 --square");
    place.plane = PlaneKind::Z;
    place.px = -0.8L;
    place.py = 0.156L;
    place.colors = 270;
    EXPECT_EQ(PlaceCommandLine(place, 200, 100, "j.png"),
              "vortane-render --plane z --degree 2 --centre=-0.75,0.1 --half=1.5 --param=-0.8,0.156 --limit 100 "
              "--colors 270 --channels 110 --image j.png --size 200x100 --square");
    // The log bands are named after the view's options; the palette, the default, never is.
    EXPECT_EQ(PlaceCommandLine(place, 200, 100, "j.png", ColourChoice{.kind = ColouringKind::Log}),
              "vortane-render --plane z --degree 2 --centre=-0.75,0.1 --half=1.5 --param=-0.8,0.156 --limit 100 "
              "--colors 270 --channels 110 --image j.png --size 200x100 --square --colouring log");
    const std::vector<std::string> words = PlaceArguments(place, 200, 100, ColourChoice{.kind = ColouringKind::Log});
    ASSERT_GE(words.size(), 2u);
    EXPECT_EQ(words[words.size() - 2], "--colouring");
    EXPECT_EQ(words.back(), "log");
    EXPECT_EQ(PlaceArguments(place, 200, 100, ColourChoice{}).back(), "--square");
    // A whole colour choice: its words that differ from the defaults, each value a word of its own.
    ColourChoice smooth;
    smooth.kind = ColouringKind::Smooth;
    smooth.gradient = "fire";
    smooth.offset = 250000;
    EXPECT_EQ(PlaceCommandLine(place, 200, 100, "j.png", smooth),
              "vortane-render --plane z --degree 2 --centre=-0.75,0.1 --half=1.5 --param=-0.8,0.156 --limit 100 "
              "--colors 270 --channels 110 --image j.png --size 200x100 --square --colouring smooth --gradient fire "
              "--gradient-offset 0.25");
    const std::vector<std::string> smoothWords = PlaceArguments(place, 200, 100, smooth);
    ASSERT_GE(smoothWords.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(smoothWords.end() - 6, smoothWords.end()),
              (std::vector<std::string>{"--colouring", "smooth", "--gradient", "fire", "--gradient-offset", "0.25"}));
}

}  // namespace
