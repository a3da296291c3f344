// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "EngineTestSupport.h"
#include "FastEngine.h"

using namespace vortane;
using namespace vortane::test;

namespace {

// One job run by both engines. High limits use small rectangles: the reference engine walks
// every orbit to the end, and 100000 steps for each pixel of a whole plane takes it minutes.
struct EqualityCase {
    const char* name;
    PlaneKind plane;
    int degree;
    PlaneView view;
    std::int32_t limit;
    Real c1 = 0;  // P plane: start value; Z plane: parameter
    Real c2 = 0;
};

EscapeJob JobOf(const EqualityCase& c)
{
    EscapeJob job;
    job.plane = c.plane;
    job.degree = c.degree;
    job.view = c.view;
    job.limit = c.limit;
    if (c.plane == PlaneKind::P) {
        job.startX = c.c1;
        job.startY = c.c2;
    } else {
        job.cx = c.c1;
        job.cy = c.c2;
    }
    return job;
}

void PrintTo(const EqualityCase& c, std::ostream* os) { *os << c.name; }

class FastEngineEquality : public testing::TestWithParam<EqualityCase> {};

TEST_P(FastEngineEquality, SameCountsInTheSameColumnOrderAsTheReference)
{
    const EscapeJob job = JobOf(GetParam());
    ReferenceEngine reference;
    FastEngine fast;
    const Delivery expected = Collect(reference, job);
    const Delivery actual = Collect(fast, job);

    ASSERT_EQ(actual.columns, expected.columns);
    ASSERT_EQ(actual.counts.size(), expected.counts.size());
    int mismatches = 0;
    for (std::size_t c = 0; c < expected.counts.size(); ++c) {
        ASSERT_EQ(actual.counts[c].size(), expected.counts[c].size());
        for (std::size_t k = 0; k < expected.counts[c].size(); ++k) {
            if (actual.counts[c][k] != expected.counts[c][k] && ++mismatches <= 5) {
                ADD_FAILURE() << "column " << expected.columns[c] << ", row " << job.view.Bottom - static_cast<int>(k)
                              << ": fast " << actual.counts[c][k] << ", reference " << expected.counts[c][k];
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

const Real kDeepX = -0.743643887037151L;
const Real kDeepY = 0.131825904205330L;
// The cusp of the degree-3 set's main component on the real axis: 2 / (3 * sqrt(3)).
const Real kCubicCusp = 0.384900179459750509673L;

// A derived view cut down to its bottom rows or its left column.
PlaneView BottomRows(PlaneView v, int rows)
{
    v.Top = static_cast<std::uint16_t>(v.Bottom - (rows - 1));
    return v;
}

PlaneView LeftColumnOnly(PlaneView v)
{
    v.Right = v.Left;
    return v;
}

const PlaneView kHomeP2 = WindowView(PlaneKind::P, -0.75L, 0, 1.5L);
const PlaneView kHomePHigher = WindowView(PlaneKind::P, 0, 0, 1.5L);
const PlaneView kHomeZ = WindowView(PlaneKind::Z, 0, 0, 2);

INSTANTIATE_TEST_SUITE_P(
    Planes, FastEngineEquality,
    testing::Values(
        // Whole planes of the window at everyday limits, every degree.
        EqualityCase{"P2Home100", PlaneKind::P, 2, kHomeP2, 100},
        EqualityCase{"P2Home1000", PlaneKind::P, 2, kHomeP2, 1000},
        EqualityCase{"P2Home10", PlaneKind::P, 2, kHomeP2, 10},
        EqualityCase{"P3Home300", PlaneKind::P, 3, kHomePHigher, 300},
        EqualityCase{"P4Home300", PlaneKind::P, 4, kHomePHigher, 300},
        EqualityCase{"P5Home300", PlaneKind::P, 5, kHomePHigher, 300},
        EqualityCase{"P6Home300", PlaneKind::P, 6, kHomePHigher, 300},
        // Orbits from a start value other than 0.
        EqualityCase{"P2StartOffset", PlaneKind::P, 2, kHomeP2, 200, 0.1L, -0.2L},
        // Julia planes: parameter inside the set (most orbits settle into cycles) and outside
        // (every orbit escapes, many of them late), every degree.
        EqualityCase{"Z2Inside1000", PlaneKind::Z, 2, kHomeZ, 1000, -0.123L, 0.745L},
        EqualityCase{"Z2InsideNearTheEdge10000", PlaneKind::Z, 2, kHomeZ, 10000, 0.3L, 0.5L},  // multiplier about 0.91
        EqualityCase{"Z3Inside500", PlaneKind::Z, 3, kHomeZ, 500, 0.2L, 0.3L},
        EqualityCase{"Z4Outside500", PlaneKind::Z, 4, kHomeZ, 500, 0.6L, 0.4L},
        EqualityCase{"Z5Inside500", PlaneKind::Z, 5, kHomeZ, 500, -0.5L, 0.1L},
        EqualityCase{"Z6Inside500", PlaneKind::Z, 6, kHomeZ, 500, 0.5L, 0.5L},
        // A wide Z plane: starts outside the disc (count 0) alternate down the columns with
        // orbits that run long, so lanes keep taking new pixels next to running ones.
        EqualityCase{"Z2WideMixedStarts", PlaneKind::Z, 2, WindowView(PlaneKind::Z, 0.5L, -0.25L, 9.9L), 1000,
                     -0.123L, 0.745L},
        // Deep views on the boundary, where no orbit is periodic and most escape late.
        EqualityCase{"P2Deep10000", PlaneKind::P, 2, SmallView(kDeepX, kDeepY, 1e-9L, 40, 30), 10000},
        EqualityCase{"P2DeepWindow1000", PlaneKind::P, 2, WindowView(PlaneKind::P, kDeepX, kDeepY, 1e-9L), 1000},
        EqualityCase{"P3Cusp20000", PlaneKind::P, 3, SmallView(kCubicCusp, 0, 1e-4L, 24, 18), 20000},
        // The top limit, with many periodic orbits near parabolic points, where cycles are
        // reached slowly and neighbours escape after tens of thousands of steps.
        EqualityCase{"P2Neck100000", PlaneKind::P, 2, SmallView(-0.75L, 0.02L, 0.04L, 24, 18), 100000},
        EqualityCase{"P2Cusp100000", PlaneKind::P, 2, SmallView(0.25L, 0, 0.002L, 24, 18), 100000},
        EqualityCase{"P6Coarse100000", PlaneKind::P, 6, SmallView(0, 0, 1.5L, 16, 12), 100000},
        EqualityCase{"Z2Inside100000", PlaneKind::Z, 2, SmallView(0.1L, 0.1L, 0.8L, 16, 16), 100000, -0.123L,
                     0.745L},
        EqualityCase{"Z4Inside100000", PlaneKind::Z, 4, SmallView(0, 0, 1.2L, 12, 12), 100000, 0.3L, 0.2L},
        // Limits at and below zero give 0 everywhere; degrees outside 2..6 are clamped.
        EqualityCase{"LimitOne", PlaneKind::P, 2, SmallView(-0.5L, 0, 2, 9, 7), 1},
        EqualityCase{"LimitZero", PlaneKind::P, 2, SmallView(-0.5L, 0, 2, 9, 7), 0},
        EqualityCase{"LimitNegative", PlaneKind::Z, 2, SmallView(0, 0, 2, 9, 7), -5},
        EqualityCase{"DegreeAboveSix", PlaneKind::P, 9, SmallView(0, 0, 1.5L, 30, 20), 200},
        EqualityCase{"DegreeZero", PlaneKind::Z, 0, SmallView(0, 0, 1.5L, 30, 20), 200, 0.2L, 0.1L},
        // A single row and a single column: a lane has no partner.
        EqualityCase{"OneRow", PlaneKind::P, 2, BottomRows(SmallView(-0.75L, 0.3L, 0.5L, 30, 20), 1), 5000},
        EqualityCase{"OneColumn", PlaneKind::P, 2, LeftColumnOnly(SmallView(-0.75L, 0.1L, 0.5L, 30, 20)), 5000},
        EqualityCase{"TwoRows", PlaneKind::Z, 2, BottomRows(SmallView(0, 0, 1.5L, 30, 20), 2), 3000, -0.123L, 0.745L}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
