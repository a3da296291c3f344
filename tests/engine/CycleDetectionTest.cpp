// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "EscapeKernel.h"
#include "EscapeLoop.h"

using namespace vortane;

namespace {

// ---- The detector on its own ------------------------------------------------------------

TEST(CycleWatch, AStateIsNeverComparedWithItselfAtTheSameStep)
{
    // The saved state of step 0 handed back at step 0: equal values, but no step was taken.
    CycleWatch watch;
    watch.Start(0.5L, -0.25L);
    EXPECT_FALSE(watch.Repeats(0.5L, -0.25L, 0));
    // The same values one step later are a genuine repeat (a fixed point).
    EXPECT_TRUE(watch.Repeats(0.5L, -0.25L, 1));
}

TEST(CycleWatch, AStateJustSavedIsNotARepeatOfItself)
{
    // Steps 1, 2, 4, ... are saved; calling again with the state of a step just saved (as an
    // interleaved caller might after a pause of zero steps) must not report a cycle.
    CycleWatch watch;
    watch.Start(0, 0);
    for (std::int64_t step = 1; step <= 64; ++step) {
        const Real x = static_cast<Real>(step);
        ASSERT_FALSE(watch.Repeats(x, 1, step)) << "step " << step;
        ASSERT_FALSE(watch.Repeats(x, 1, step)) << "step " << step << " again";
    }
}

struct SequenceCase {
    int prePeriod;
    int period;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << "pre-period " << c.prePeriod << ", period " << c.period; }

class CycleWatchSequence : public testing::TestWithParam<SequenceCase> {};

// A synthetic orbit: distinct states for `prePeriod` steps, then a cycle of `period` states.
Real StateAt(const SequenceCase& c, std::int64_t step)
{
    if (step < c.prePeriod) {
        return -1 - static_cast<Real>(step);
    }
    return static_cast<Real>((step - c.prePeriod) % c.period);
}

TEST_P(CycleWatchSequence, ReportsARepeatOnlyAfterTheOrbitRepeatsAndSoonAfter)
{
    const SequenceCase c = GetParam();
    CycleWatch watch;
    watch.Start(StateAt(c, 0), 0);
    std::int64_t found = -1;
    const std::int64_t bound = 4 * static_cast<std::int64_t>(c.prePeriod + c.period) + 4;
    for (std::int64_t step = 1; step <= bound && found < 0; ++step) {
        if (watch.Repeats(StateAt(c, step), 0, step)) {
            found = step;
        }
    }
    ASSERT_GE(found, 0) << "no cycle found within " << bound << " steps";
    // The first step whose state occurred before is prePeriod + period.
    EXPECT_GE(found, c.prePeriod + c.period);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CycleWatchSequence,
                         testing::Values(SequenceCase{0, 1}, SequenceCase{5, 1}, SequenceCase{0, 7},
                                         SequenceCase{3, 2}, SequenceCase{100, 3}, SequenceCase{1, 1000},
                                         SequenceCase{1000, 1}, SequenceCase{37, 64}));

// ---- Orbits --------------------------------------------------------------------------------

// Orbits that crawl past a parabolic point: for tens of thousands of steps each state differs
// from the previous one (or the one a period before) by a tiny amount, and then the orbit
// escapes. A detector that accepted near-equality, or compared a state with itself, would
// call them periodic and return the limit.
struct SlowOrbit {
    const char* name;
    int degree;
    int period;  // of the nearly repeating states
    Real x0, y0, cx, cy;
    std::int32_t limit;
};

void PrintTo(const SlowOrbit& o, std::ostream* os) { *os << o.name; }

class SlowEscape : public testing::TestWithParam<SlowOrbit> {};

// The smallest distance between a state and the state `period` steps earlier, over the
// orbit's first `steps` steps.
Real SmallestReturnDistance(const SlowOrbit& o, std::int32_t steps)
{
    std::vector<Real> xs{o.x0}, ys{o.y0};
    Real smallest = INFINITY;
    for (std::int32_t i = 1; i <= steps; ++i) {
        const Real x = xs.back(), y = ys.back();
        xs.push_back(PowerRe(o.degree, x, y) + o.cx);
        ys.push_back(PowerIm(o.degree, x, y) + o.cy);
        if (i >= o.period) {
            const std::size_t back = static_cast<std::size_t>(i - o.period);
            smallest = std::fmin(smallest, std::hypot(xs.back() - xs[back], ys.back() - ys[back]));
        }
    }
    return smallest;
}

TEST_P(SlowEscape, IsNotMistakenForACycle)
{
    const SlowOrbit o = GetParam();
    const std::int32_t expected = EscapeCount(o.degree, o.x0, o.y0, o.cx, o.cy, o.limit);
    // The orbit is what this test needs: it escapes, late, after nearly standing still.
    ASSERT_LT(expected, o.limit);
    ASSERT_GT(expected, 10000);
    ASSERT_LT(SmallestReturnDistance(o, expected / 2), 1e-6L);

    std::int32_t single = 0;
    switch (o.degree) {
    case 2: single = EscapeCountCycleChecked<2>(o.x0, o.y0, o.cx, o.cy, o.limit); break;
    case 3: single = EscapeCountCycleChecked<3>(o.x0, o.y0, o.cx, o.cy, o.limit); break;
    default: FAIL() << "no case for degree " << o.degree;
    }
    EXPECT_EQ(single, expected);

    // The same orbit in a column, beside orbits that start outside the disc or settle into a
    // cycle, so that it runs in a lane of the interleaved kernel next to lanes taking new pixels.
    for (const PlaneKind plane : {PlaneKind::P, PlaneKind::Z}) {
        const std::vector<Real> rowY = plane == PlaneKind::P ? std::vector<Real>{o.cy, 3, o.cy, 0.1L, 5, o.cy, 2.5L}
                                                             : std::vector<Real>{o.y0, 3, o.y0, 0.1L, 5, o.y0, 2.5L};
        ColumnOrbits in;
        in.colX = plane == PlaneKind::P ? o.cx : o.x0;
        in.rowY = rowY.data();
        in.rows = static_cast<int>(rowY.size());
        in.startX = o.x0;
        in.startY = o.y0;
        in.cx = o.cx;
        in.cy = o.cy;
        in.limit = o.limit;
        std::vector<std::int32_t> out(rowY.size());
        EscapeColumn(o.degree, plane, in, out.data());
        for (std::size_t k = 0; k < rowY.size(); ++k) {
            const std::int32_t want = plane == PlaneKind::P
                                          ? EscapeCount(o.degree, o.x0, o.y0, o.cx, rowY[k], o.limit)
                                          : EscapeCount(o.degree, o.x0, rowY[k], o.cx, o.cy, o.limit);
            EXPECT_EQ(out[k], want) << (plane == PlaneKind::P ? "P" : "Z") << " plane, row " << k;
        }
    }
}

// 2 / (3 * sqrt(3)): where the degree-3 set's main component meets the real axis on the right.
const Real kCubicCusp = 0.384900179459750509673L;

INSTANTIATE_TEST_SUITE_P(
    Orbits, SlowEscape,
    testing::Values(
        // Just right of the cusp 1/4: the orbit creeps through the neck near z = 1/2.
        SlowOrbit{"CuspPlusTwoToMinus30", 2, 1, 0, 0, 0.25L + 0x1p-30L, 0, 200000},
        SlowOrbit{"CuspPlusTwoToMinus28", 2, 1, 0, 0, 0.25L + 0x1p-28L, 0, 200000},
        // Just above the meeting point of the cardioid and the period-2 disc: the orbit
        // alternates between two nearly repeating states.
        SlowOrbit{"PeriodTwoNeck", 2, 2, 0, 0, -0.75L, 1e-4L, 200000},
        // The same crawl from a start value other than 0.
        SlowOrbit{"CuspFromAnotherStart", 2, 1, 0.3L, 0, 0.25L + 0x1p-29L, 0, 200000},
        SlowOrbit{"CubicCusp", 3, 1, 0, 0, kCubicCusp + 0x1p-30L, 0, 200000}),
    [](const auto& info) { return std::string(info.param.name); });

// Orbits that really are periodic, among them states that differ only in the sign of a zero.
struct PeriodicOrbit {
    const char* name;
    Real x0, y0, cx, cy;
};

void PrintTo(const PeriodicOrbit& o, std::ostream* os) { *os << o.name; }

class PeriodicCount : public testing::TestWithParam<PeriodicOrbit> {};

TEST_P(PeriodicCount, IsTheLimitLikeTheReference)
{
    const PeriodicOrbit o = GetParam();
    for (const std::int32_t limit : {1, 2, 3, 1000, 100000}) {
        EXPECT_EQ(EscapeCountCycleChecked<2>(o.x0, o.y0, o.cx, o.cy, limit), EscapeCount<2>(o.x0, o.y0, o.cx, o.cy, limit))
            << "limit " << limit;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orbits, PeriodicCount,
    testing::Values(PeriodicOrbit{"Origin", 0, 0, 0, 0},
                    // (-0, -0) -> (+0, +0): value-equal states with different zero signs.
                    PeriodicOrbit{"NegativeZeros", -0.0L, -0.0L, -0.0L, -0.0L},
                    PeriodicOrbit{"ImaginaryUnit", 0, 0, 0, 1},
                    PeriodicOrbit{"MainCardioid", 0, 0, -0.1L, 0.2L},
                    PeriodicOrbit{"PeriodThreeBulb", 0, 0, -0.122L, 0.745L},
                    PeriodicOrbit{"Airplane", 0, 0, -1.7548776662466927L, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
