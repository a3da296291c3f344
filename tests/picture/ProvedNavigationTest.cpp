// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The explorer's navigation below the 80-bit wall: each step keeps its plane point under its
// pixel up to the centre's rounding (far below a pixel), the views settle on the arithmetic
// the renderer's auto would choose, and the texts stay short at any depth.
#include <gtest/gtest.h>

#include <memory>

#include "DeepView.h"
#include "ExploreView.h"
#include "FlintValues.h"
#include "ProvedNavigation.h"

namespace vortane {
namespace {

constexpr int kWidth = 301;
constexpr int kHeight = 200;

// |a - b| in units of the view's pixel step (2 half / (width - 1)), as a double.
double PixelsApart(const std::string& a, const std::string& b, const std::string& half)
{
    deep::Fmpq x, y, h;
    deep::SetDecimal(x.v, *deep::ReadDeepDecimal(a).value);
    deep::SetDecimal(y.v, *deep::ReadDeepDecimal(b).value);
    deep::SetDecimal(h.v, *deep::ReadDeepDecimal(half).value);
    fmpq_sub(x.v, x.v, y.v);
    fmpq_abs(x.v, x.v);
    fmpq_div(x.v, x.v, h.v);
    return fmpq_get_d(x.v) * (kWidth - 1) / 2;
}

ExploreView DeepView(const std::string& half)
{
    ExploreView view(kWidth, kHeight);
    view.SetExactNavigation(std::make_shared<ProvedNavigation>());
    ExplorePlace place = view.Place();
    place.exact = ExactPlaceTexts{"-0.74364388703715100000000000000000000000000000000123",
                                  "0.13182590420533000000000000000000000000000000000071", half, "0", "0"};
    EXPECT_TRUE(view.Go(place));
    EXPECT_TRUE(view.Place().exact.has_value());
    return view;
}

struct StepCase {
    const char* name;
    const char* half;
    int fromU, fromV, toU, toV;  // the pixel whose point the step keeps, and where it goes
    Real factor;                 // 1: a drag
};

class ExactStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(ExactStep, KeepsThePointUnderItsPixel)
{
    const StepCase c = GetParam();
    ExploreView view = DeepView(c.half);
    const auto before = view.PointTextsAt(c.fromU, c.fromV);
    const bool moved = c.factor == 1 ? view.Drag(c.fromU, c.fromV, c.toU, c.toV) : view.ZoomAbout(c.fromU, c.fromV, c.factor);
    ASSERT_TRUE(moved);
    ASSERT_TRUE(view.Place().exact.has_value());
    const auto after = view.PointTextsAt(c.toU, c.toV);
    const std::string& half = view.Place().exact->half;
    EXPECT_LT(PixelsApart(before.first, after.first, half), 1e-9) << before.first << " " << after.first;
    EXPECT_LT(PixelsApart(before.second, after.second, half), 1e-9) << before.second << " " << after.second;
    // Short texts at any depth: the half-width's 15 digits, the centre 16 places below it.
    EXPECT_LE(half.size(), 24u) << half;
    const auto places = static_cast<std::size_t>(-deep::ReadDeepDecimal(half).value->Order() + 16);
    EXPECT_LE(view.Place().exact->xc.size(), places + 4) << view.Place().exact->xc;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ExactStep,
    ::testing::Values(StepCase{"wheel_in_1e20", "1e-20", 37, 151, 37, 151, 0.8L},
                      StepCase{"wheel_out_1e20", "1e-20", 290, 3, 290, 3, 1.25L},
                      StepCase{"key_in_1e60", "3.3e-60", 150, 100, 150, 100, 0.5L},
                      StepCase{"drag_1e20", "1e-20", 10, 20, 250, 170, 1},
                      StepCase{"drag_1e300", "7e-300", 300, 199, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A key step zooms about the centre, which stays to the digit.
TEST(ExactZoom, KeepsTheCentreToTheDigit)
{
    ExploreView view = DeepView("4e-50");
    const ExactPlaceTexts before = *view.Place().exact;
    ASSERT_TRUE(view.Zoom(0.5L));
    ASSERT_TRUE(view.Place().exact.has_value());
    EXPECT_EQ(view.Place().exact->xc, before.xc);
    EXPECT_EQ(view.Place().exact->yc, before.yc);
    EXPECT_EQ(view.Place().exact->half, "2e-50");
}

// Zooming out past the wall hands the view back to the 80-bit arithmetic exactly where the
// renderer's auto would: a settled place is held exactly if and only if X87ResolvesView says no.
TEST(ExactSettle, FollowsTheRenderersRule)
{
    ExploreView view = DeepView("1e-19");
    bool wasExact = true;
    int switches = 0;
    for (int notch = 0; notch < 80; ++notch) {
        ASSERT_TRUE(view.ZoomAbout(100, 60, 1.25L));
        ExplorePlace exact = view.Place();
        if (!exact.exact) {
            exact.exact = ExactPlaceTexts{ExactDecimal(exact.xc), ExactDecimal(exact.yc), ExactDecimal(exact.half), "0", "0"};
        }
        const auto deep = DeepViewOfPlace(exact, kWidth, kHeight);
        ASSERT_TRUE(deep.has_value());
        EXPECT_EQ(view.Place().exact.has_value(), !deep::X87ResolvesView(*deep)) << notch;
        switches += view.Place().exact.has_value() != wasExact;
        wasExact = view.Place().exact.has_value();
    }
    EXPECT_EQ(switches, 1);
    EXPECT_FALSE(view.Place().exact.has_value());
}

// Texts that are not exact decimals never become the view: the extended values stand.
TEST(ExactSettle, RefusesTextsThatAreNoDecimals)
{
    ProvedNavigation navigation;
    ExplorePlace place;
    place.half = 1e-30L;
    for (const char* bad : {"nan", "0x1p-3", "1e-100000", " 1", "1,5"}) {
        place.exact = ExactPlaceTexts{bad, "0", "1e-30", "0", "0"};
        const ExplorePlace settled = navigation.Settled(place, kWidth, kHeight);
        EXPECT_TRUE(!settled.exact || settled.exact->xc != bad) << bad;
    }
}

}  // namespace
}  // namespace vortane
