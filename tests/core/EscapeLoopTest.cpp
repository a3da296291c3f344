// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <cmath>

#include "EscapeLoop.h"
#include "LimitScale.h"

using namespace vortane;

struct EscapeCase {
    const char* name;
    int degree;
    Real x0, y0, cx, cy;
    std::int32_t limit;
    std::int32_t expected;
};

class EscapeLoopTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeLoopTest, Count)
{
    const auto& c = GetParam();
    EXPECT_EQ(EscapeCount(c.degree, c.x0, c.y0, c.cx, c.cy, c.limit), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EscapeLoopTest,
    testing::Values(
        // 0 -> -2: the sum 4 is not below 4, so the orbit escapes after one step.
        EscapeCase{"MinusTwoEscapesAtExactlyFour", 2, 0, 0, -2, 0, 100, 1},
        EscapeCase{"OriginNeverEscapes", 2, 0, 0, 0, 0, 100, 100},
        EscapeCase{"CuspNeverEscapes", 2, 0, 0, 0.25L, 0, 1000, 1000},
        // Start value on or beyond the circle: no step at all.
        EscapeCase{"StartOnCircle", 2, 2, 0, 0, 0, 100, 0},
        EscapeCase{"StartBeyondCircle", 6, -3, 1, 0, 0, 100, 0},
        EscapeCase{"StartOnCircleImaginary", 4, 0, -2, 0.5L, 0.5L, 100, 0},
        // The limit test comes first: the value after the L-th step is never tested.
        EscapeCase{"LimitOneHidesEscape", 2, 0, 0, 3, 0, 1, 1},
        EscapeCase{"LimitZero", 2, 0, 0, 0, 0, 0, 0},
        // c = 1: 0 -> 1 -> 2 (4 is not below 4) after two steps.
        EscapeCase{"OneEscapesAfterTwo", 2, 0, 0, 1, 0, 100, 2},
        // c = i, degree 2: 0 -> i -> -1+i -> -i -> -1+i ... periodic, never escapes.
        EscapeCase{"ImaginaryUnitPeriodic", 2, 0, 0, 0, 1, 500, 500},
        // Degree 3, c = 1: 0 -> 1 -> 2 escapes after two steps as well.
        EscapeCase{"CubicOne", 3, 0, 0, 1, 0, 100, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EscapeLoop, NewImaginaryPartUsesOldRealPart)
{
    // Degree 2 from z0 = 1 + i with c = 0: z1 = (1 - 1) + 2i = 2i, |z1|^2 = 4, escape after one
    // step. Updating x before y would give y = 2 * 0 * 1 = 0 and z1 = 0, never escaping.
    EXPECT_EQ(EscapeCount(2, 1, 1, 0, 0, 50), 1);
}

TEST(EscapeLoop, DegreesAgreeWithTheirTemplates)
{
    EXPECT_EQ(EscapeCount(5, 0, 0, -0.5L, 0.6L, 300), EscapeCount<5>(0, 0, -0.5L, 0.6L, 300));
    EXPECT_EQ(EscapeCount(3, 0.1L, 0.2L, -0.4L, 0.6L, 300), EscapeCount<3>(0.1L, 0.2L, -0.4L, 0.6L, 300));
}

struct ScaleCase {
    int position;
    std::int32_t limit;
};

class LimitScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(LimitScaleTest, NamedPositions)
{
    EXPECT_EQ(LimitScale(GetParam().position), GetParam().limit);
}

INSTANTIATE_TEST_SUITE_P(Positions, LimitScaleTest,
    testing::Values(ScaleCase{8, 10}, ScaleCase{9, 13}, ScaleCase{15, 75}, ScaleCase{16, 100},
                    ScaleCase{17, 133}, ScaleCase{24, 1000}, ScaleCase{25, 1334}, ScaleCase{31, 7499},
                    ScaleCase{32, 10000}, ScaleCase{39, 74989}, ScaleCase{40, 100000}));

TEST(LimitScale, EverySliderPositionIsTheNearestIntegerToItsPowerOfTen)
{
    // No slider position lies near a half, so double precision is an independent check.
    for (int p = 8; p <= 40; ++p) {
        EXPECT_EQ(LimitScale(p), std::llround(std::pow(10.0, p / 8.0))) << p;
    }
}
