// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "PowerMap.h"
#include "RealBits.h"

using namespace vortane;
using vortane::test::Hex;

namespace {

// The expansions written out one rounded operation at a time, left to right, additions in
// the order of the parentheses. Any regrouping of the production code (a cached square, a
// power function, Horner form) changes some of these bit patterns.
Real StepRe(int n, Real x, Real y)
{
    Real a, b, c, d;
    switch (n) {
    case 2:
        a = x * x; b = y * y;
        return a - b;
    case 3:
        a = x * x; a = a * x;
        b = x * 3; b = b * y; b = b * y;
        return a - b;
    case 4:
        a = x * x; a = a * x; a = a * x;
        b = x * 6; b = b * x; b = b * y; b = b * y;
        c = y * y; c = c * y; c = c * y;
        a = a - b;
        return a + c;
    case 5:
        a = x * x; a = a * x; a = a * x; a = a * x;
        b = x * 10; b = b * x; b = b * x; b = b * y; b = b * y;
        c = x * 5; c = c * y; c = c * y; c = c * y; c = c * y;
        a = a - b;
        return a + c;
    default:
        a = x * x; a = a * x; a = a * x; a = a * x; a = a * x;
        b = x * 15; b = b * x; b = b * x; b = b * x; b = b * y; b = b * y;
        c = x * 15; c = c * x; c = c * y; c = c * y; c = c * y; c = c * y;
        d = y * y; d = d * y; d = d * y; d = d * y; d = d * y;
        a = a - b; a = a + c;
        return a - d;
    }
}

Real StepIm(int n, Real x, Real y)
{
    Real a, b, c;
    switch (n) {
    case 2:
        a = x * 2;
        return a * y;
    case 3:
        a = x * 3; a = a * x; a = a * y;
        b = y * y; b = b * y;
        return a - b;
    case 4:
        a = x * 4; a = a * x; a = a * x; a = a * y;
        b = x * 4; b = b * y; b = b * y; b = b * y;
        return a - b;
    case 5:
        a = x * 5; a = a * x; a = a * x; a = a * x; a = a * y;
        b = x * 10; b = b * x; b = b * y; b = b * y; b = b * y;
        c = y * y; c = c * y; c = c * y; c = c * y;
        a = a - b;
        return a + c;
    default:
        a = x * 6; a = a * x; a = a * x; a = a * x; a = a * x; a = a * y;
        b = x * 20; b = b * x; b = b * x; b = b * y; b = b * y; b = b * y;
        c = x * 6; c = c * y; c = c * y; c = c * y; c = c * y; c = c * y;
        a = a - b;
        return a + c;
    }
}

// A plausible but wrong regrouping: squares computed once and reused.
Real RegroupedRe(int n, Real x, Real y)
{
    const Real x2 = x * x, y2 = y * y;
    switch (n) {
    case 2: return x2 - y2;
    case 3: return x2 * x - 3 * x * y2;
    case 4: return (x2 * x2 - 6 * x2 * y2) + y2 * y2;
    case 5: return (x2 * x2 * x - 10 * x2 * x * y2) + 5 * x * y2 * y2;
    default: return ((x2 * x2 * x2 - 15 * x2 * x2 * y2) + 15 * x2 * y2 * y2) - y2 * y2 * y2;
    }
}

std::vector<std::pair<Real, Real>> Inputs()
{
    std::mt19937_64 rng(20261215);
    std::uniform_real_distribution<double> coarse(-2.0, 2.0);
    std::vector<std::pair<Real, Real>> points;
    for (int i = 0; i < 500; ++i) {
        // Full 64-bit significands: a coarse value plus a tiny extended-only tail.
        const Real x = static_cast<Real>(coarse(rng)) + static_cast<Real>(coarse(rng)) * 1e-17L;
        const Real y = static_cast<Real>(coarse(rng)) + static_cast<Real>(coarse(rng)) * 1e-17L;
        points.emplace_back(x, y);
    }
    return points;
}

}  // namespace

class PowerMapOrder : public testing::TestWithParam<int> {};

TEST_P(PowerMapOrder, MatchesStepByStepEvaluationBitForBit)
{
    const int n = GetParam();
    for (const auto& [x, y] : Inputs()) {
        ASSERT_EQ(Hex(PowerRe(n, x, y)), Hex(StepRe(n, x, y))) << "Re x=" << Hex(x) << " y=" << Hex(y);
        ASSERT_EQ(Hex(PowerIm(n, x, y)), Hex(StepIm(n, x, y))) << "Im x=" << Hex(x) << " y=" << Hex(y);
    }
}

TEST_P(PowerMapOrder, InputsAreSensitiveToRegrouping)
{
    // Guards the test above: with these inputs a regrouped expansion does change bits, so an
    // order slip in the production code cannot go unnoticed.
    const int n = GetParam();
    if (n == 2) {
        GTEST_SKIP() << "degree 2 has no regrouping of the real part";
    }
    int differing = 0;
    for (const auto& [x, y] : Inputs()) {
        differing += Hex(RegroupedRe(n, x, y)) != Hex(StepRe(n, x, y));
    }
    EXPECT_GT(differing, 50);
}

INSTANTIATE_TEST_SUITE_P(Degrees, PowerMapOrder, testing::Range(2, 7));

TEST(PowerMap, UnitValues)
{
    const Real re01[] = {-1, 0, 1, 0, -1};
    const Real im01[] = {0, -1, 0, 1, 0};
    for (int n = 2; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(PowerRe(n, 1, 0), 1);
        EXPECT_EQ(PowerIm(n, 1, 0), 0);
        EXPECT_EQ(PowerRe(n, 0, 1), re01[n - 2]);
        EXPECT_EQ(PowerIm(n, 0, 1), im01[n - 2]);
    }
}

TEST(PowerMap, RunTimeDegreeIsClampedIntoRange)
{
    const Real x = 0.3L, y = -0.7L;
    EXPECT_EQ(Hex(PowerRe(0, x, y)), Hex(PowerRe<2>(x, y)));
    EXPECT_EQ(Hex(PowerIm(9, x, y)), Hex(PowerIm<6>(x, y)));
}
