// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BallOrbit.h"
#include "DeepTestViews.h"
#include "EscapeEngine.h"
#include "EscapeLoop.h"
#include "ExplorerState.h"

namespace vortane::deep {
namespace {

using test::MakeView;

// The x87 reference engine's counts of the same grid, counts[i * height + j].
std::vector<std::int32_t> X87Grid(const DeepView& view, Real cx, Real cy, Real half, Real fx, Real fy)
{
    EscapeJob job;
    job.plane = view.plane;
    job.degree = view.degree;
    job.view.Left = 0;
    job.view.Top = 0;
    job.view.Right = static_cast<std::uint16_t>(view.width - 1);
    job.view.Bottom = static_cast<std::uint16_t>(view.height - 1);
    job.view.Xc = cx;
    job.view.Yc = cy;
    job.view.HalfX = half;
    job.view.HalfY = half;
    DeriveView(job.view);
    if (view.plane == PlaneKind::P) {
        job.startX = fx;
        job.startY = fy;
    } else {
        job.cx = fx;
        job.cy = fy;
    }
    job.limit = view.limit;
    std::vector<std::int32_t> counts(static_cast<std::size_t>(view.width) * view.height, -2);
    ReferenceEngine engine;
    engine.Run(job, [&](int col, std::span<const std::int32_t> column) {
        for (std::size_t k = 0; k < column.size(); ++k) {
            counts[static_cast<std::size_t>(col) * view.height + (view.height - 1 - static_cast<int>(k))] = column[k];
        }
    });
    return counts;
}

struct X87Case {
    std::string name;
    PlaneKind plane;
    int degree;
    std::int32_t limit;
    double fx;
    double fy;
};

std::ostream& operator<<(std::ostream& os, const X87Case& c)
{
    return os << c.name;
}

class ExactWhereX87IsExact : public ::testing::TestWithParam<X87Case> {};

// A grid of step 1/8 around (-0.5, 0) with few-bit dyadic data: within these limits every z_n
// the loop tests and every |z_n|^2 has at most 64 significant bits, so the x87 loop computes
// them without rounding and its counts are the exact ones. Both the ball path and the fast
// engine give the same counts, in the same pixel places.
TEST_P(ExactWhereX87IsExact, CountsEqual)
{
    const X87Case& c = GetParam();
    const DeepView view = MakeView(c.plane, c.degree, "-0.5", "0", "1", 17, 17, c.limit, std::to_string(c.fx),
                                   std::to_string(c.fy));
    const std::vector<std::int32_t> x87 = X87Grid(view, -0.5L, 0, 1, c.fx, c.fy);
    EXPECT_EQ(test::OracleGrid(view), x87);
    EXPECT_EQ(test::RunGrid(view).counts, x87);
    // Not one colour: the comparison sees the geometry.
    EXPECT_NE(*std::min_element(x87.begin(), x87.end()), *std::max_element(x87.begin(), x87.end()));
}

INSTANTIATE_TEST_SUITE_P(Grids, ExactWhereX87IsExact,
                         ::testing::Values(X87Case{"P2", PlaneKind::P, 2, 5, 0, 0},
                                           X87Case{"P2_start", PlaneKind::P, 2, 4, 0.25, -0.5},
                                           X87Case{"P3", PlaneKind::P, 3, 4, 0, 0},
                                           X87Case{"Z2", PlaneKind::Z, 2, 4, -0.5, 0.25}),
                         [](const ::testing::TestParamInfo<X87Case>& info) { return info.param.name; });

// |z|^2 exactly 4 with non-dyadic parts: no ball decides it; exact rationals do, and an exactly
// 4 escapes.
TEST(BallOrbit, ExactFourEscapesThroughRationals)
{
    const DeepView p = MakeView(PlaneKind::P, 2, "1.2", "1.6", "0.1", 3, 3, 50);
    EXPECT_EQ(BallPixelCount(p, 1, 1), 1);  // c = 1.2 + 1.6i: |z_1|^2 = 4
    EXPECT_EQ(BallPixelCount(p, 0, 1), 2);  // c = 1.1 + 1.6i: |c|^2 = 3.77, z_2 = -0.25 + 5.12i
    EXPECT_EQ(BallPixelCount(p, 2, 1), 1);  // |c|^2 = 4.25
    const DeepView z = MakeView(PlaneKind::Z, 3, "1.2", "1.6", "0.1", 3, 3, 50);
    EXPECT_EQ(BallPixelCount(z, 1, 1), 0);  // |z_0|^2 = 4
    // Non-dyadic balls through many steps: z0 = 0.6 + 0.8i on the unit circle, c = 0, degree 2:
    // |z_n| = 1 for ever, so the count is the limit.
    const DeepView circle = MakeView(PlaneKind::Z, 2, "0.6", "0.8", "0.1", 3, 3, 40);
    EXPECT_EQ(BallPixelCount(circle, 1, 1), 40);
}

TEST(BallOrbit, LimitTestComesBeforeTheBailout)
{
    // c = 2: z_1 = 2 escapes at 1, but a limit of 1 stops first; a limit of 0 gives 0.
    const DeepView v1 = MakeView(PlaneKind::P, 2, "2", "0", "1", 3, 3, 1);
    EXPECT_EQ(BallPixelCount(v1, 1, 1), 1);
    const DeepView v0 = MakeView(PlaneKind::P, 2, "2", "0", "1", 3, 3, 0);
    EXPECT_EQ(BallPixelCount(v0, 1, 1), 0);
    // z_0 = (3, 0) on the Z plane fails its test at 0.
    const DeepView z = MakeView(PlaneKind::Z, 2, "3", "0", "1", 3, 3, 10);
    EXPECT_EQ(BallPixelCount(z, 1, 1), 0);
}

TEST(BallOrbit, StopFlagEndsTheOrbit)
{
    const test::PointText n = test::NucleusByNewton(2, 3, -1.7549, 0, 60);
    const DeepView view = MakeView(PlaneKind::P, 2, n.x, n.y, "1e-30", 3, 3, 1'000'000);
    std::atomic<bool> stop{true};
    ExactPoint z0, c;
    SetDecimal(c.x.v, view.centreX);
    SetDecimal(c.y.v, view.centreY);
    EXPECT_EQ(BallEscapeCount(2, z0, c, view.limit, 200, &stop), kStoppedCount);
}

}  // namespace
}  // namespace vortane::deep
