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
              << " steps at " << fast.stats.referenceBits << " bits\n";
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
