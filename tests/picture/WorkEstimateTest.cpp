// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The estimate of the time left from the work's expected costs, on synthetic cost curves, and
// the coarse pre-pass that gives a picture's rows their costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <tuple>
#include <vector>

#include "ExplorerState.h"
#include "ViewGeometry.h"
#include "WorkEstimate.h"

namespace vortane {
namespace {

// A unit's cost along the work: unit k of n.
struct CostCurve {
    const char* name;
    int units;
    std::function<double(int k, int n)> cost;
};

void PrintTo(const CostCurve& c, std::ostream* os) { *os << c.name; }

std::vector<double> CostsOf(const CostCurve& curve)
{
    std::vector<double> costs;
    for (int k = 0; k < curve.units; ++k) {
        costs.push_back(curve.cost(k, curve.units));
    }
    return costs;
}

// The time a unit of expected cost w takes: a fixed part per unit and a part per cost.
struct TimeModel {
    const char* name;
    double perUnit;
    double perCost;
};

class WorkEstimateOnCurves : public ::testing::TestWithParam<std::tuple<CostCurve, TimeModel>> {};

// Where each unit takes a fixed time and a time proportional to its expected cost, the
// estimate, asked along the work (inside units and between them), is the time truly left as
// soon as units of clearly different costs have been timed over half of the units, and at once
// where the time follows the cost alone.
TEST_P(WorkEstimateOnCurves, IsTheTimeLeftWhenTimeFollowsTheModel)
{
    const auto& [curve, model] = GetParam();
    const std::vector<double> costs = CostsOf(curve);
    const auto seconds = [&](std::size_t k) { return model.perUnit + model.perCost * costs[k]; };
    double total = 0;
    for (std::size_t k = 0; k < costs.size(); ++k) {
        total += seconds(k);
    }
    WorkEstimate estimate(costs);
    std::size_t distinct = 0;  // the first unit whose cost is a tenth off the first one's
    while (distinct < costs.size() && std::abs(costs[distinct] - costs[0]) <= 0.1 * costs[0]) {
        ++distinct;
    }
    double before = 0;  // seconds of the finished units
    for (std::size_t k = 0; k < costs.size(); ++k) {
        for (const double share : {0.0, 0.25, 0.5, 0.9}) {
            const double elapsed = before + share * seconds(k);
            const auto left = estimate.SecondsLeft(static_cast<double>(k) + share, elapsed);
            // Nothing inside the first unit, nor the first twentieth of the units.
            if (static_cast<double>(k) + share < std::max(1.0, 0.05 * static_cast<double>(costs.size()))) {
                EXPECT_FALSE(left.has_value()) << k << " " << share;
                continue;
            }
            ASSERT_TRUE(left.has_value()) << k << " " << share;
            // The fixed part is known once units of clearly different costs have been timed,
            // over half of the units.
            if (model.perUnit == 0 || k > std::max(distinct, costs.size() / 2)) {
                EXPECT_NEAR(*left, total - elapsed, 1e-6 * total) << "unit " << k << " + " << share;
            }
        }
        before += seconds(k);
    }
    EXPECT_NEAR(estimate.SecondsLeft(static_cast<double>(costs.size()), total).value(), 0, 1e-9 * total);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, WorkEstimateOnCurves,
    ::testing::Combine(
        ::testing::Values(
            // A film zooming in: each frame deeper, its cost growing with the log of the
            // magnification, i.e. with the frame number.
            CostCurve{"FilmDeeper", 40, [](int k, int) { return 1.0 + 0.25 * k; }},
            // A film whose limit rises geometrically with the zoom.
            CostCurve{"FilmRisingLimit", 40, [](int k, int) { return std::pow(1.12, k); }},
            // A poster's rows: cheap at the top and bottom, dear through the set's middle.
            CostCurve{"PosterMiddle", 300,
                      [](int k, int n) {
                          const double y = (k - (n - 1) / 2.0) / (n / 8.0);
                          return 0.05 + std::exp(-y * y);
                      }},
            CostCurve{"OneDearUnit", 7, [](int k, int) { return k == 5 ? 50.0 : 1.0; }}),
        ::testing::Values(TimeModel{"CostAlone", 0, 0.37}, TimeModel{"FixedAndCost", 0.8, 0.05})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// With equal costs the estimate is the share of units left times the seconds per unit so far,
// whatever the times measured before.
TEST(WorkEstimate, EqualCostsGiveTheShareOfUnitsLeft)
{
    for (const std::size_t units : {1u, 7u, 1000u}) {
        const std::vector<double> equal(units, 3.0);
        WorkEstimate estimate(equal);
        const double done = static_cast<double>(units) / 3;
        EXPECT_NEAR(estimate.SecondsLeft(done, 6.0).value(), 6.0 * (static_cast<double>(units) - done) / done, 1e-9 * units);
    }
}

// Nothing is estimated before any cost is done or inside the first of several units, and
// nothing is left at the end.
TEST(WorkEstimate, NothingBeforeAnyCostIsDoneAndNothingLeftAtTheEnd)
{
    const std::vector<double> costs{0.0, 2.0, 2.0};
    WorkEstimate estimate(costs);
    EXPECT_FALSE(estimate.SecondsLeft(0.0, 1.0).has_value());
    EXPECT_FALSE(estimate.SecondsLeft(0.5, 1.0).has_value());  // inside the first unit
    EXPECT_FALSE(estimate.SecondsLeft(1.0, 1.0).has_value());  // the first unit cost nothing
    // One unit: estimated inside it.
    EXPECT_DOUBLE_EQ(WorkEstimate(std::vector<double>{4.0}).SecondsLeft(0.25, 1.0).value(), 3.0);
    EXPECT_DOUBLE_EQ(WorkEstimate(costs).SecondsLeft(1.5, 1.0).value(), 3.0);
    EXPECT_DOUBLE_EQ(WorkEstimate(costs).SecondsLeft(3.0, 9.0).value(), 0.0);
    EXPECT_DOUBLE_EQ(WorkEstimate(costs).SecondsLeft(3.5, 9.0).value(), 0.0);  // past the end: done
    EXPECT_FALSE(WorkEstimate(std::vector<double>{}).SecondsLeft(0.0, 1.0).has_value());
}

// The P plane's home view at a poster's size.
ExplorerState HomePoster(int width, int height)
{
    ExplorerState state;
    InitExplorerState(state);
    SizePlaneView(state.PView, width, height);
    DeriveView(state.PView);
    state.MNmax = 256;
    return state;
}

// The rows through the set cost more than the rows above it, a part's rows cost what the same
// rows of the whole picture cost, and a picture too small to be worth a pre-pass has equal costs.
TEST(RowCosts, FollowTheSetAndAgreeBetweenPartsAndTheWhole)
{
    const ExplorerState poster = HomePoster(20000, 15001);
    const std::vector<double> whole = RowCosts(poster, PlaneKind::P, 0, 15000);
    ASSERT_EQ(whole.size(), 15001u);
    // The top row misses the set; the dearest rows cross it, in the middle half of the view.
    EXPECT_GT(whole[7500], 2 * whole[0]);
    const auto dearest = std::max_element(whole.begin(), whole.end()) - whole.begin();
    EXPECT_GT(dearest, 3750);
    EXPECT_LT(dearest, 11250);
    EXPECT_DOUBLE_EQ(whole[0], whole[15000]);  // the view is symmetric about the real axis
    const std::vector<double> part = RowCosts(poster, PlaneKind::P, 6000, 14999);
    ASSERT_EQ(part.size(), 9000u);
    EXPECT_TRUE(std::equal(part.begin(), part.end(), whole.begin() + 6000));

    const ExplorerState small = HomePoster(1200, 900);
    const std::vector<double> equal = RowCosts(small, PlaneKind::P, 0, 899);
    ASSERT_EQ(equal.size(), 900u);
    EXPECT_TRUE(std::all_of(equal.begin(), equal.end(), [](double cost) { return cost == 1.0; }));
}

// A deeper frame of a zoom into the boundary costs more than the home view, and a higher limit
// more than a lower one.
TEST(CoarseCost, GrowsWithTheDepthAndTheLimit)
{
    ExplorerState state = HomePoster(640, 480);
    const double home = CoarseCost(state, PlaneKind::P, 32, 24);
    state.PView.Xc = -0.743643887037151L;
    state.PView.Yc = 0.131825904205330L;
    state.PView.HalfX = 1e-6L;
    state.PView.HalfY = 0.75e-6L;
    const double deep = CoarseCost(state, PlaneKind::P, 32, 24);
    EXPECT_GT(deep, 2 * home);
    state.MNmax = 2560;
    EXPECT_GT(CoarseCost(state, PlaneKind::P, 32, 24), deep);
}

}  // namespace
}  // namespace vortane
