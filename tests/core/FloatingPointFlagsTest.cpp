// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <cfenv>

#include "Colouring.h"
#include "EscapeEngine.h"
#include "EscapeLoop.h"
#include "ExplorerState.h"
#include "LimitScale.h"
#include "ReadoutFormat.h"

using namespace vortane;

namespace {

constexpr int kTrappedFlags = FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO;
constexpr int kSample = 7;  // every 7th column and row keeps the test quick

// Runs the geometry and the loop over a sampled plane, like a draw does.
void ScanSampled(const PlaneView& view, PlaneKind plane, int degree, Real cx, Real cy, std::int32_t limit)
{
    for (int col = view.Left; col <= view.Right; col += kSample) {
        for (int row = view.Bottom; row >= view.Top; row -= kSample) {
            const PlanePoint p = PixelToPlane(view, col, row);
            const std::int32_t i = plane == PlaneKind::P ? EscapeCount(degree, 0, 0, p.X, p.Y, limit)
                                                         : EscapeCount(degree, p.X, p.Y, cx, cy, limit);
            EscapeColour(plane, i, limit, 1000, Channels{1, 1, 1});
            EscapeColour(plane, i, limit, 1, Channels{1, 1, 1});
        }
    }
}

}  // namespace

TEST(FloatingPointFlags, NoOverflowInvalidOrDivisionByZeroAtTheExtremes)
{
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);

    struct View {
        Real xc, yc, half;
    };
    // Half-extents at the deepest zoom (about 1e-11) and the widest (below 15), centred on
    // the boundary and far from the set.
    const View views[] = {{-0.743643887037151L, 0.131825904205330L, 1.5e-11L},
                          {-0.75L, 0, 14.9L},
                          {0, 0, 14.9L},
                          {-1.7548776662466927L, 0, 8.7e-11L}};
    for (int degree = 2; degree <= 6; ++degree) {
        for (const View& v : views) {
            ExplorerState s;
            InitExplorerState(s);
            s.PView.Xc = v.xc;
            s.PView.Yc = v.yc;
            s.PView.HalfX = s.PView.HalfY = v.half;
            DeriveView(s.PView);
            ScanSampled(s.PView, PlaneKind::P, degree, 0, 0, 200);
            s.ZView.Xc = v.xc;
            s.ZView.Yc = v.yc;
            s.ZView.HalfX = s.ZView.HalfY = v.half < 10 ? v.half : 9.9L;
            DeriveView(s.ZView);
            ScanSampled(s.ZView, PlaneKind::Z, degree, -0.123L, 0.745L, 200);
            ScanSampled(s.ZView, PlaneKind::Z, degree, 14.9L, -14.9L, 200);

            // A marker far outside a deep zoom, and one far outside the widest view.
            PlaneToPixel(s.PView, 15.0L, -15.0L);
            PlaneToPixel(s.PView, 1e4000L, -1e4000L);
            FormatReadout(s.PView.HalfX, 4);
            FormatReadout(s.PView.Xc, 4);
        }
    }
    for (int p = 8; p <= 40; ++p) {
        LimitScale(p);
    }

    const int raised = std::fetestexcept(kTrappedFlags);
    EXPECT_EQ(raised & FE_OVERFLOW, 0) << "overflow raised";
    EXPECT_EQ(raised & FE_INVALID, 0) << "invalid operation raised";
    EXPECT_EQ(raised & FE_DIVBYZERO, 0) << "division by zero raised";
}

TEST(FloatingPointFlags, TheCheckSeesARaisedFlag)
{
    // Guards the test above: the flags are observable here.
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile Real big = 1e4900L;
    volatile Real product = big * big;
    (void)product;
    EXPECT_NE(std::fetestexcept(FE_OVERFLOW), 0);
    std::feclearexcept(FE_ALL_EXCEPT);
}
