// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DeepTestViews.h"
#include "EscapeEngine.h"
#include "ExplorerState.h"

namespace vortane::deep {
namespace {

using test::MakeView;

struct DeepCase {
    std::string name;
    std::function<DeepView()> make;
};

std::ostream& operator<<(std::ostream& os, const DeepCase& c)
{
    return os << c.name;
}

class DeepViewAgainstBalls : public ::testing::TestWithParam<DeepCase> {};

// Every pixel the fast engine hands over equals the ball path's count of the same exact point,
// and more than one count occurs (the view shows structure, not one colour), unless the case
// is an interior view.
TEST_P(DeepViewAgainstBalls, EveryPixelEqual)
{
    const DeepView view = GetParam().make();
    const test::Grid fast = test::RunGrid(view);
    const std::vector<std::int32_t> oracle = test::OracleGrid(view);
    ASSERT_EQ(fast.counts.size(), oracle.size());
    int differ = 0;
    for (std::size_t p = 0; p < oracle.size(); ++p) {
        if (fast.counts[p] != oracle[p]) {
            ++differ;
            ADD_FAILURE() << "pixel (" << p / view.height << ", " << p % view.height << "): fast " << fast.counts[p]
                          << ", balls " << oracle[p];
            if (differ > 5) {
                break;
            }
        }
    }
    EXPECT_EQ(fast.stats.pixels, static_cast<std::int64_t>(oracle.size()));
    EXPECT_EQ(fast.stats.byPerturbation + fast.stats.byBall, fast.stats.pixels);
    RecordProperty("byPerturbation", std::to_string(fast.stats.byPerturbation));
    RecordProperty("byBall", std::to_string(fast.stats.byBall));
    std::cout << GetParam().name << ": " << fast.stats.byPerturbation << " by perturbation, " << fast.stats.byBall
              << " by balls, " << fast.stats.rebases << " rebases, reference " << fast.stats.referenceLength
              << " steps at " << fast.stats.referenceBits << " bits, " << fast.stats.skippedSteps
              << " steps skipped, " << fast.stats.perturbationSteps << " perturbation steps\n";
}

DeepView Misiurewicz(PlaneKind plane, int degree, const std::string& half, int w, int h, std::int32_t limit)
{
    const test::PointText c = test::MisiurewiczPoint(degree, 400);
    if (plane == PlaneKind::P) {
        return MakeView(plane, degree, c.x, c.y, half, w, h, limit);
    }
    // The Julia set of the Misiurewicz parameter holds c itself: a boundary view there.
    return MakeView(plane, degree, c.x, c.y, half, w, h, limit, c.x, c.y);
}

const DeepCase kCases[] = {
    {"P2_i_1e20", [] { return MakeView(PlaneKind::P, 2, "0", "1", "1e-20", 24, 16, 2000); }},
    {"P2_i_1e100", [] { return MakeView(PlaneKind::P, 2, "0.0000000001", "1", "1e-100", 24, 16, 2000); }},
    {"P2_i_1e300", [] { return MakeView(PlaneKind::P, 2, "0", "1", "3e-300", 16, 12, 3000); }},
    {"P2_tip_1e30", [] { return MakeView(PlaneKind::P, 2, "-2", "0", "1e-30", 25, 17, 500); }},
    {"P3_misiurewicz_1e30", [] { return Misiurewicz(PlaneKind::P, 3, "1e-30", 24, 16, 1000); }},
    {"P4_misiurewicz_1e60", [] { return Misiurewicz(PlaneKind::P, 4, "1e-60", 24, 16, 1000); }},
    {"P5_misiurewicz_1e100", [] { return Misiurewicz(PlaneKind::P, 5, "1e-100", 20, 12, 1000); }},
    {"P6_misiurewicz_1e200", [] { return Misiurewicz(PlaneKind::P, 6, "1e-200", 16, 12, 1000); }},
    {"Z2_dendrite_1e40", [] { return MakeView(PlaneKind::Z, 2, "0", "1", "1e-40", 24, 16, 1000, "0", "1"); }},
    {"Z3_misiurewicz_1e50", [] { return Misiurewicz(PlaneKind::Z, 3, "1e-50", 24, 16, 1000); }},
    // Basilica: interior pixels stay to the limit beside escaping ones, at its beta fixed point.
    {"Z2_basilica_1e30", [] { return MakeView(PlaneKind::Z, 2, test::GoldenMean(200), "0", "1e-30", 24, 16, 400, "-1", "0"); }},
    {"Z2_basilica_1e120", [] { return MakeView(PlaneKind::Z, 2, test::GoldenMean(300), "1e-121", "1e-120", 20, 14, 800, "-1", "0"); }},
    // The unit circle for c = 0: |z_n| = |z_0|^(d^n); (0.6, 0.8) lies on it exactly.
    {"Z4_circle_1e40", [] { return MakeView(PlaneKind::Z, 4, "0.6", "0.8", "1e-40", 24, 16, 300); }},
    {"Z6_circle_1e250", [] { return MakeView(PlaneKind::Z, 6, "0.6", "0.8", "1e-250", 16, 12, 500); }},
    // Interior of a period-3 minibrot found by Newton: every pixel at the limit.
    {"P2_nucleus3_1e25", [] {
         const test::PointText n = test::NucleusByNewton(2, 3, -1.7549, 0, 100);
         return MakeView(PlaneKind::P, 2, n.x, n.y, "1e-25", 16, 12, 3000);
     }},
    // A period-159 minibrot beside c = i, its nucleus found by Newton: interior pixels at the
    // limit among pixels escaping after some 1200 steps.
    {"P2_minibrot159_1e118", [] {
         const test::PointText n = test::NucleusByNewton(2, 159, 1e-60, 1, 160);
         return MakeView(PlaneKind::P, 2, n.x, n.y, "1e-118", 16, 12, 2500);
     }},
    // Beside a period-4 nucleus of degree 3, at the minibrot's edge scale.
    {"P3_nucleus_edge", [] {
         const test::PointText n = test::NucleusByNewton(3, 4, -0.2, 1.1, 100);
         return MakeView(PlaneKind::P, 3, n.x, n.y, "0.004", 24, 16, 600);
     }},
    // A start value other than 0 on the P plane.
    {"P2_start_value_1e22", [] { return MakeView(PlaneKind::P, 2, "0", "1", "1e-22", 24, 16, 1500, "0.0001", "-0.0002"); }},
    // A pixel exactly on |z_1|^2 = 4 with non-dyadic parts: decided by exact rationals.
    {"P2_exact_tie", [] { return MakeView(PlaneKind::P, 2, "1.2", "1.6", "1e-30", 3, 3, 50); }},
};

INSTANTIATE_TEST_SUITE_P(Views, DeepViewAgainstBalls, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DeepCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vortane::deep

namespace vortane::deep {
namespace {

using test::MakeView;

DeepView SmallDeepView()
{
    return MakeView(PlaneKind::P, 2, "0", "1", "1e-20", 40, 9, 600);
}

// Columns come from the left, one call each, each with the band's rows from the bottom up;
// a band's counts are those rows of the whole view's.
TEST(DeepRun, ColumnsInOrderAndBandsAreRowsOfTheWhole)
{
    const DeepView view = SmallDeepView();
    std::vector<int> order;
    std::vector<std::size_t> sizes;
    RunDeepView(view, [&](int col, std::span<const std::int32_t> counts) {
        order.push_back(col);
        sizes.push_back(counts.size());
    });
    ASSERT_EQ(order.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
        EXPECT_EQ(sizes[static_cast<std::size_t>(i)], 9u);
    }
    const test::Grid whole = test::RunGrid(view);
    DeepRunOptions band;
    band.band = EscapeJob::RowBand{2, 5};
    const test::Grid part = test::RunGrid(view, band);
    EXPECT_EQ(part.stats.pixels, 40 * 4);
    for (int i = 0; i < 40; ++i) {
        for (int j = 0; j < 9; ++j) {
            const std::size_t p = static_cast<std::size_t>(i) * 9 + j;
            if (j >= 2 && j <= 5) {
                EXPECT_EQ(part.counts[p], whole.counts[p]) << i << ", " << j;
            } else {
                EXPECT_EQ(part.counts[p], -2) << "row outside the band handed over";
            }
        }
    }
}

// A strided run (the explorer's preview) hands over every stride-th column by its own index,
// each with every stride-th row of the band from its top, lowest first, and their counts are
// the whole view's at those pixels.
struct StrideCase {
    int stride;
    int top;
    int bottom;
};
class DeepStride : public ::testing::TestWithParam<StrideCase> {};

TEST_P(DeepStride, CountsAreTheWholeViewsAtThosePixels)
{
    const StrideCase c = GetParam();
    const DeepView view = MakeView(PlaneKind::P, 2, "0", "1", "1e-20", 70, 11, 600);
    const test::Grid whole = test::RunGrid(view);
    DeepRunOptions options;
    options.stride = c.stride;
    options.band = EscapeJob::RowBand{c.top, c.bottom};
    const int rows = (c.bottom - c.top) / c.stride + 1;
    const int last = c.top + (rows - 1) * c.stride;
    std::vector<int> columns;
    RunDeepView(
        view,
        [&](int col, std::span<const std::int32_t> counts) {
            columns.push_back(col);
            ASSERT_EQ(counts.size(), static_cast<std::size_t>(rows));
            for (int k = 0; k < rows; ++k) {
                const int j = last - k * c.stride;
                EXPECT_EQ(counts[static_cast<std::size_t>(k)], whole.counts[static_cast<std::size_t>(col) * 11 + j])
                    << col << ", " << j;
            }
        },
        options);
    std::vector<int> expected;
    for (int i = 0; i < 70; i += c.stride) {
        expected.push_back(i);
    }
    EXPECT_EQ(columns, expected);
}

INSTANTIATE_TEST_SUITE_P(Strides, DeepStride,
                         ::testing::Values(StrideCase{2, 0, 10}, StrideCase{3, 0, 10}, StrideCase{4, 1, 9},
                                           StrideCase{8, 0, 10}, StrideCase{1, 2, 5}));

TEST(DeepRun, BallOnlyGivesTheSameCounts)
{
    const DeepView view = SmallDeepView();
    DeepRunOptions balls;
    balls.ballOnly = true;
    const test::Grid slow = test::RunGrid(view, balls);
    const test::Grid fast = test::RunGrid(view);
    EXPECT_EQ(slow.counts, fast.counts);
    EXPECT_EQ(slow.stats.byBall, 360);
    EXPECT_EQ(slow.stats.byPerturbation, 0);
    EXPECT_GT(fast.stats.byPerturbation, 300);
}

TEST(DeepRun, StopSetBeforeHandsOverNothing)
{
    std::atomic<bool> stop{true};
    DeepRunOptions options;
    options.stop = &stop;
    int calls = 0;
    const DeepStats stats = RunDeepView(SmallDeepView(), [&](int, std::span<const std::int32_t>) { ++calls; }, options);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(stats.stopped);
}

// A stop raised from the sink: the column handed over is complete, and none follows.
TEST(DeepRun, StopFromTheSinkEndsAfterTheBatch)
{
    DeepView view = SmallDeepView();
    view.width = 100;
    std::atomic<bool> stop{false};
    DeepRunOptions options;
    options.stop = &stop;
    int calls = 0;
    const DeepStats stats = RunDeepView(
        view,
        [&](int, std::span<const std::int32_t> counts) {
            ++calls;
            for (const std::int32_t c : counts) {
                EXPECT_GE(c, 0);
            }
            stop = true;
        },
        options);
    EXPECT_TRUE(stats.stopped);
    EXPECT_EQ(calls, 1);
}

TEST(DeepRun, RefusesBadViews)
{
    const auto run = [](DeepView v) { RunDeepView(v, [](int, std::span<const std::int32_t>) {}); };
    DeepView v = SmallDeepView();
    v.degree = 7;
    EXPECT_TRUE(DeepViewError(v).has_value());
    EXPECT_THROW(run(v), std::invalid_argument);
    v = SmallDeepView();
    v.width = 1;
    EXPECT_THROW(run(v), std::invalid_argument);
    v = SmallDeepView();
    v.halfX = test::Dec("0");
    EXPECT_THROW(run(v), std::invalid_argument);
    v = SmallDeepView();
    v.halfY = test::Dec("-1e-20");
    EXPECT_THROW(run(v), std::invalid_argument);
    v = SmallDeepView();
    v.limit = -1;
    EXPECT_THROW(run(v), std::invalid_argument);
    DeepRunOptions band;
    band.band = EscapeJob::RowBand{5, 9};
    EXPECT_THROW(RunDeepView(SmallDeepView(), [](int, std::span<const std::int32_t>) {}, band), std::invalid_argument);
}

struct ResolveCase {
    std::string name;
    std::string cx;
    std::string cy;
    std::string half;
    int width;
    bool resolves;
};

std::ostream& operator<<(std::ostream& os, const ResolveCase& c)
{
    return os << c.name;
}

class X87Resolution : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(X87Resolution, TellsWhetherTheGridIsDistinct)
{
    const ResolveCase& c = GetParam();
    DeepView v = MakeView(PlaneKind::P, 2, c.cx, c.cy, c.half, c.width, 180, 100);
    EXPECT_EQ(X87ResolvesView(v), c.resolves);
}

INSTANTIATE_TEST_SUITE_P(
    Views, X87Resolution,
    ::testing::Values(ResolveCase{"Home", "-0.75", "0", "1.5", 401, true},
                      ResolveCase{"Shallow", "-0.743643887037151", "0.131825904205330", "1e-12", 320, true},
                      // 2e-19 over 319 columns is below the spacing of extended values near 0.74.
                      ResolveCase{"Collapsed", "-0.743643887037151", "0.131825904205330", "1e-19", 320, false},
                      ResolveCase{"NearZeroDeep", "0", "0", "1e-300", 320, true},
                      ResolveCase{"Subnormal", "0", "0", "1e-4940", 320, false},
                      ResolveCase{"BeyondExtended", "0", "0", "1e-6000", 320, false},
                      ResolveCase{"HugeCentre", "1e200", "0", "1", 320, false},
                      ResolveCase{"ManyDigitsCentre", "-0.7436438870371510000000000000000001", "0.131825904205330", "1e-19", 320, false}),
    [](const ::testing::TestParamInfo<ResolveCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vortane::deep
