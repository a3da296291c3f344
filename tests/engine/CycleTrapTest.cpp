// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <fpu_control.h>

#include "CycleTrap.h"
#include "EngineTestSupport.h"
#include "EscapeKernel.h"
#include "EscapeLoop.h"
#include "FastEngine.h"

using namespace vortane;

namespace {

// ---- Helpers ---------------------------------------------------------------------------------

struct State {
    Real x = 0;
    Real y = 0;
};

State Step(int degree, State z, Real cx, Real cy)
{
    return {PowerRe(degree, z.x, z.y) + cx, PowerIm(degree, z.x, z.y) + cy};
}

bool Build(int degree, State z, int p, Real cx, Real cy, CycleTrap& trap)
{
    switch (degree) {
    case 2: return BuildCycleTrap<2>(z.x, z.y, p, cx, cy, trap);
    case 3: return BuildCycleTrap<3>(z.x, z.y, p, cx, cy, trap);
    case 4: return BuildCycleTrap<4>(z.x, z.y, p, cx, cy, trap);
    case 5: return BuildCycleTrap<5>(z.x, z.y, p, cx, cy, trap);
    default: return BuildCycleTrap<6>(z.x, z.y, p, cx, cy, trap);
    }
}

// Squared distance of two states, within a few units of 2^-64 of the exact value.
Real Distance2(State a, State b)
{
    const Real dx = a.x - b.x;
    const Real dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Within the disc up to the test's own rounding (relative 2^-40).
bool InDisc(State w, State centre, Real r) { return Distance2(w, centre) <= r * r * (1 + 0x1p-40L); }

// States of the disc D(centre, r) that the trap itself counts as inside: the centre, points at
// distance r and r/2 along the axes, points on 24 directions at 0.9999 r and 0.5 r.
std::vector<State> SamplesInTrap(const CycleTrap& trap, int k)
{
    const State centre{trap.xs[k], trap.ys[k]};
    const Real r = trap.radii[k];
    std::vector<State> samples{centre};
    for (const Real s : {1.0L, 0.5L}) {
        samples.push_back({centre.x + s * r, centre.y});
        samples.push_back({centre.x - s * r, centre.y});
        samples.push_back({centre.x, centre.y + s * r});
        samples.push_back({centre.x, centre.y - s * r});
    }
    for (int j = 0; j < 24; ++j) {
        const Real angle = 0.2618L * static_cast<Real>(j) + 0.1L;
        for (const Real s : {0.9999L, 0.5L}) {
            samples.push_back({centre.x + s * r * std::cos(angle), centre.y + s * r * std::sin(angle)});
        }
    }
    std::vector<State> inside;
    for (const State& w : samples) {
        if (trap.Contains(w.x, w.y)) {
            inside.push_back(w);
        }
    }
    return inside;
}

// The parameter whose fixed point has multiplier m e^(i theta): n z^(n-1) = m e^(i theta),
// c = z - z^n.
State ParameterWithMultiplier(int n, Real m, Real theta)
{
    using C = std::complex<Real>;
    const C lambda = std::polar(m, theta);
    const C z = std::pow(lambda / static_cast<Real>(n), 1.0L / static_cast<Real>(n - 1));
    const C c = z - std::pow(z, n);
    return {c.real(), c.imag()};
}

constexpr Real kPi = 3.14159265358979323846264L;

// ---- The second-order bound on given discs ---------------------------------------------------

bool ProvePeriod(int degree, const std::vector<State>& states, Real cx, Real cy, Real r)
{
    std::vector<Real> xs, ys;
    for (const State& s : states) {
        xs.push_back(s.x);
        ys.push_back(s.y);
    }
    const int p = static_cast<int>(states.size()) - 1;
    switch (degree) {
    case 2: return ProvePeriodDisc<2>(xs.data(), ys.data(), p, cx, cy, r);
    case 3: return ProvePeriodDisc<3>(xs.data(), ys.data(), p, cx, cy, r);
    case 4: return ProvePeriodDisc<4>(xs.data(), ys.data(), p, cx, cy, r);
    case 5: return ProvePeriodDisc<5>(xs.data(), ys.data(), p, cx, cy, r);
    default: return ProvePeriodDisc<6>(xs.data(), ys.data(), p, cx, cy, r);
    }
}

struct PeriodCase {
    const char* name;
    int degree;
    Real cx, cy;
    State start;
    int warmup;  // steps from `start` to the disc's centre
    int period;
    Real r;
    bool proved;  // what the proof must conclude
};

void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.name; }

class PeriodDisc : public testing::TestWithParam<PeriodCase> {};

// Every state sampled from the disc (its boundary included) passes the bailout test for p
// steps and is then back in the disc. A bound that leaves out a rounding term, a
// higher-order term or the gap between the centre and its p-th step claims discs that some of
// these states leave, or claims the tiny discs where rounding decides.
TEST_P(PeriodDisc, ClaimsOnlyDiscsThatThePeriodKeeps)
{
    const PeriodCase c = GetParam();
    std::vector<State> states{c.start};
    for (int i = 0; i < c.warmup; ++i) {
        states[0] = Step(c.degree, states[0], c.cx, c.cy);
    }
    for (int k = 0; k < c.period; ++k) {
        states.push_back(Step(c.degree, states.back(), c.cx, c.cy));
    }
    const bool proved = ProvePeriod(c.degree, states, c.cx, c.cy, c.r);
    EXPECT_EQ(proved, c.proved);
    if (!proved) {
        return;
    }
    CycleTrap disc;
    disc.period = 1;
    disc.xs[0] = states[0].x;
    disc.ys[0] = states[0].y;
    disc.radii[0] = c.r;
    const std::vector<State> samples = SamplesInTrap(disc, 0);
    ASSERT_GE(samples.size(), 20u);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        State w = samples[i];
        for (int k = 0; k < c.period; ++k) {
            ASSERT_LT(w.x * w.x + w.y * w.y, 4) << "sample " << i << ", step " << k;
            w = Step(c.degree, w, c.cx, c.cy);
        }
        ASSERT_TRUE(InDisc(w, states[0], c.r)) << "sample " << i << " is not back after the period";
        EXPECT_EQ(EscapeCount(c.degree, w.x, w.y, c.cx, c.cy, 20000), 20000) << "sample " << i;
    }
}

// c = 0.1875: fixed point 0.25, multiplier 0.5. From 0.3 the first step moves 0.0225 and the
// image of D(0.3, r) has radius 0.6 r + r^2 around 0.2775: it lies in D(0.3, r) for r from
// 0.0677 to 0.332.
const State kNearQuarter{0.3L, 0};

INSTANTIATE_TEST_SUITE_P(
    Discs, PeriodDisc,
    testing::Values(
        // Rounding outweighs contraction: no proof.
        PeriodCase{"RoundingDecidesTinyDisc", 2, 0.1875L, 0, {0.1L, 0.2L}, 200, 1, 0x1p-60L, false},
        PeriodCase{"RoundingDecidesPeriodTwo", 2, -1.05L, 0.0987654L, {0, 0}, 400, 2, 0x1p-61L, false},
        // Small discs where the steps' roundings are a visible part of the images.
        PeriodCase{"RoundingMattersSmallDisc", 2, -0.1234567L, 0.3456789L, {0, 0}, 300, 1, 0x1p-50L, true},
        PeriodCase{"RoundingMattersPeriodTwo", 2, -1.05L, 0.0987654L, {0, 0}, 400, 2, 0x1p-52L, true},
        PeriodCase{"RoundingMattersDegreeSix", 6, -0.4321L, 0.1234L, {0, 0}, 300, 1, 0x1p-50L, true},
        // Off the fixed point: the gap must be covered, the square term limits the width.
        PeriodCase{"OffCentreLargeEnough", 2, 0.1875L, 0, kNearQuarter, 0, 1, 0.1L, true},
        PeriodCase{"OffCentreTooSmall", 2, 0.1875L, 0, kNearQuarter, 0, 1, 0.05L, false},
        PeriodCase{"OffCentreTooWide", 2, 0.1875L, 0, kNearQuarter, 0, 1, 0.36L, false},
        // Period 3 and the wrong period.
        PeriodCase{"PeriodThree", 2, -0.122L, 0.745L, {0, 0}, 3000, 3, 0x1p-20L, true},
        PeriodCase{"PeriodThreeWrongPeriod", 2, -0.122L, 0.745L, {0, 0}, 3000, 2, 0x1p-20L, false},
        // Beside the root of the period-2 bulb (multiplier about -(1 - 2^-10)) over two steps, where
        // the second-order terms of the two steps nearly cancel: a disc far wider than the step-by-step
        // bound allows, and one too wide for the third-order terms.
        PeriodCase{"NearNeutralSecondOrder", 2, -0.75L + 0x1p-10L, 0, {0, 0}, 60000, 2, 0x1p-7L, true},
        PeriodCase{"NearNeutralThirdOrderTooWide", 2, -0.75L + 0x1p-10L, 0, {0, 0}, 60000, 2, 0x1p-3L, false},
        // A disc reaching beyond |z| = 1.9999.
        PeriodCase{"ReachesTheBailoutCircle", 2, -1.9L, 0, {0, 0}, 1, 1, 0.1L, false},
        // Subnormal steps.
        PeriodCase{"SubnormalSteps", 2, 0, 0, {0x1p-8200L, 0x1p-8202L}, 0, 1, 0x1p-8190L, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Traps built near nearly neutral cycles -------------------------------------------------

struct TrapCase {
    std::string name;
    int degree;
    Real cx, cy;
    int period;
    int warmup;  // steps from 0 to the state the trap is built from
};

void PrintTo(const TrapCase& c, std::ostream* os) { *os << c.name; }

// Inside the main component beside the cusp (multiplier 1) and beside a bulb's root
// (multiplier e^(2 pi i / q)), for every degree, and inside the period-2 bulb beside its root.
TrapCase Inside(std::string name, int n, int q, Real m, int warmup)
{
    const State c = ParameterWithMultiplier(n, m, 2 * kPi / static_cast<Real>(q));
    return {std::move(name), n, c.x, c.y, 1, warmup};
}

class TrapDiscs : public testing::TestWithParam<TrapCase> {};

// A trap is built; every state the trap says it contains passes the bailout test for p steps
// and is then back in its disc; and never escapes under the plain loop.
TEST_P(TrapDiscs, HoldEveryStateTheyClaim)
{
    const TrapCase c = GetParam();
    State z{0, 0};
    for (int i = 0; i < c.warmup; ++i) {
        z = Step(c.degree, z, c.cx, c.cy);
    }
    CycleTrap trap;
    ASSERT_TRUE(Build(c.degree, z, c.period, c.cx, c.cy, trap));
    ASSERT_EQ(trap.period, c.period);
    int discs = 0;
    for (int k = 0; k < trap.period; ++k) {
        if (trap.radii[k] < 0) {
            continue;
        }
        ++discs;
        const State centre{trap.xs[k], trap.ys[k]};
        const std::vector<State> samples = SamplesInTrap(trap, k);
        ASSERT_GE(samples.size(), 40u) << "disc " << k << " radius " << static_cast<double>(trap.radii[k]);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            State w = samples[i];
            for (int j = 0; j < trap.period; ++j) {
                ASSERT_LT(w.x * w.x + w.y * w.y, 4) << "sample " << i << " of disc " << k << ", step " << j;
                w = Step(c.degree, w, c.cx, c.cy);
            }
            ASSERT_TRUE(InDisc(w, centre, trap.radii[k]))
                << "sample " << i << " of disc " << k << " is not back after the period: distance "
                << static_cast<double>(std::sqrt(Distance2(w, centre))) << ", radius " << static_cast<double>(trap.radii[k]);
        }
        // The centre and the four axis points at the full radius, far beyond any limit.
        for (std::size_t i = 0; i < std::min<std::size_t>(samples.size(), 5); ++i) {
            EXPECT_EQ(EscapeCount(c.degree, samples[i].x, samples[i].y, c.cx, c.cy, 300000), 300000)
                << "sample " << i << " of disc " << k;
        }
    }
    EXPECT_GE(discs, 1);
}

INSTANTIATE_TEST_SUITE_P(
    NearNeutral, TrapDiscs,
    testing::Values(Inside("CuspDegree2", 2, 1, 1 - 0x1p-10L, 5000), Inside("CuspDegree3", 3, 1, 1 - 0x1p-10L, 5000),
                    Inside("CuspDegree4", 4, 1, 1 - 0x1p-10L, 5000), Inside("CuspDegree5", 5, 1, 1 - 0x1p-10L, 5000),
                    Inside("CuspDegree6", 6, 1, 1 - 0x1p-10L, 5000),
                    Inside("PeriodTwoRootDegree2", 2, 2, 1 - 0x1p-12L, 20000),
                    Inside("PeriodThreeRootDegree2", 2, 3, 1 - 0x1p-10L, 20000),
                    Inside("PeriodTwoRootDegree4", 4, 2, 1 - 0x1p-10L, 20000),
                    Inside("PeriodThreeRootDegree6", 6, 3, 1 - 0x1p-10L, 20000),
                    // Inside the period-2 bulb beside its root, and a period-3 cycle.
                    TrapCase{"PeriodTwoBulbDegree2", 2, -0.7502L, 0.0001L, 2, 20000},
                    TrapCase{"PeriodThreeDegree2", 2, -0.122L, 0.745L, 3, 2000}),
    [](const auto& info) { return info.param.name; });

// ---- Parameters outside the set: no trap, ever --------------------------------------------

struct Outside {
    std::string name;
    int degree;
    Real cx, cy;
};

void PrintTo(const Outside& o, std::ostream* os) { *os << o.name; }

// Beside the cusp on the positive real axis and beside bulb roots, moved along the main
// component's boundary, outside both component and bulb: orbits linger by the parabolic point
// for tens of thousands of steps and then escape.
Outside BesideRoot(std::string name, int n, int q, Real offset)
{
    const Real theta = 2 * kPi / static_cast<Real>(q);
    const State root = ParameterWithMultiplier(n, 1, theta);
    const State next = ParameterWithMultiplier(n, 1, theta + 1e-9L);
    const Real tx = next.x - root.x, ty = next.y - root.y;
    const Real length = std::hypot(tx, ty);
    return {std::move(name), n, root.x + offset * tx / length, root.y + offset * ty / length};
}

Outside BesideCusp(std::string name, int n, Real offset)
{
    const State cusp = ParameterWithMultiplier(n, 1, 0);
    return {std::move(name), n, cusp.x + offset, 0};
}

class NoTrapOutside : public testing::TestWithParam<Outside> {};

// Every 97th state of the lingering orbit, every period from 1 to 8: no trap is built (a
// trap would be a disc the computed step keeps, which an escaping orbit's parameter has not);
// and the engine's count equals the plain loop's, singly and in a P-plane column and a
// Z-plane column of parameters beside it.
TEST_P(NoTrapOutside, NoTrapAndTheReferenceCount)
{
    const Outside o = GetParam();
    constexpr std::int32_t kLimit = 300000;
    const std::int32_t expected = EscapeCount(o.degree, 0, 0, o.cx, o.cy, kLimit);
    ASSERT_LT(expected, kLimit);
    ASSERT_GT(expected, 10000);
    State z{0, 0};
    for (std::int32_t i = 0; i < expected; ++i) {
        if (i % 97 == 0) {
            for (int p = 1; p <= 8; ++p) {
                CycleTrap trap;
                ASSERT_FALSE(Build(o.degree, z, p, o.cx, o.cy, trap)) << "step " << i << " period " << p;
            }
        }
        z = Step(o.degree, z, o.cx, o.cy);
    }
    std::int32_t count = 0;
    switch (o.degree) {
    case 2: count = EscapeCountCycleChecked<2>(0, 0, o.cx, o.cy, kLimit); break;
    case 3: count = EscapeCountCycleChecked<3>(0, 0, o.cx, o.cy, kLimit); break;
    case 4: count = EscapeCountCycleChecked<4>(0, 0, o.cx, o.cy, kLimit); break;
    case 5: count = EscapeCountCycleChecked<5>(0, 0, o.cx, o.cy, kLimit); break;
    default: count = EscapeCountCycleChecked<6>(0, 0, o.cx, o.cy, kLimit); break;
    }
    EXPECT_EQ(count, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lingering, NoTrapOutside,
    testing::Values(BesideCusp("CuspDegree2", 2, 0x1p-28L), BesideCusp("CuspDegree4", 4, 0x1p-28L),
                    BesideCusp("CuspDegree6", 6, 0x1p-30L), BesideRoot("PeriodTwoRootDegree2", 2, 2, 0x1p-16L),
                    BesideRoot("PeriodThreeRootDegree2", 2, 3, -0x1p-16L),
                    BesideRoot("PeriodTwoRootDegree3", 3, 2, 0x1p-16L),
                    BesideRoot("PeriodThreeRootDegree5", 5, 3, -0x1p-16L)),
    [](const auto& info) { return info.param.name; });

// ---- A trap belongs to one parameter -------------------------------------------------------

// On the P plane every pixel of a column has a parameter of its own, so a trap built for one
// orbit must not serve the next. c1 = (-0.75 + 10^-4, 0) lies inside the main component beside
// the period-2 root and gets a trap; the orbits of c2 = (-0.75 + 10^-4, 0.01921) and
// (…, 0.01945), just outside, pass through that trap at a step that is a multiple of 64 and
// escape thousands of steps later. In one column, after c1, both keep their reference counts
// (degree 2: the pair kernel, and the last orbit of a column finished alone in its lane).
TEST(TrapOfAnotherParameter, IsNotUsedOnThePPlane)
{
    const Real x = -0.75L + 1e-4L;
    constexpr std::int32_t kLimit = 100000;
    State z{0, 0};
    for (int i = 0; i < 20000; ++i) {
        z = Step(2, z, x, 0);
    }
    CycleTrap trap;
    ASSERT_TRUE(Build(2, z, 2, x, 0, trap));
    for (const Real y2 : {0.01921L, 0.01945L}) {
        const std::int32_t expected = EscapeCount(2, 0, 0, x, y2, kLimit);
        ASSERT_LT(expected, kLimit);
        // The fixture: the orbit is in c1's trap at some multiple of 64 steps before it escapes.
        State w{0, 0};
        bool passes = false;
        for (std::int32_t i = 0; i < expected && !passes; ++i) {
            passes = i > 0 && i % 64 == 0 && trap.Contains(w.x, w.y);
            w = Step(2, w, x, y2);
        }
        ASSERT_TRUE(passes) << "y2 = " << static_cast<double>(y2);
    }
    for (const std::vector<Real>& rowY : {std::vector<Real>{0, 0.01921L, 0, 0.01945L, 0.01921L},
                                          std::vector<Real>{0, 0, 0.01921L, 0.01945L}}) {
        ColumnOrbits in;
        in.colX = x;
        in.rowY = rowY.data();
        in.rows = static_cast<int>(rowY.size());
        in.limit = kLimit;
        std::vector<std::int32_t> out(rowY.size());
        EscapeColumn(2, PlaneKind::P, in, out.data());
        for (std::size_t k = 0; k < rowY.size(); ++k) {
            EXPECT_EQ(out[k], EscapeCount(2, 0, 0, x, rowY[k], kLimit)) << "row " << k;
        }
    }
}

// ---- Whole planes: the reference counts, fewer steps, proved pixels reach far limits -------

struct Window {
    std::string name;
    PlaneKind plane;
    int degree;
    Real xc, yc, half;
    Real cx = 0, cy = 0;  // Z plane: the parameter
    bool trapsSaveSteps = true;
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

EscapeJob JobOf(const Window& w, int side, std::int32_t limit)
{
    EscapeJob job;
    job.plane = w.plane;
    job.degree = w.degree;
    job.view = test::SmallView(w.xc, w.yc, w.half, side, side);
    job.cx = w.cx;
    job.cy = w.cy;
    job.limit = limit;
    return job;
}

class TrapWindow : public testing::TestWithParam<Window> {};

// Windows straddling component boundaries, so that orbits that settle and orbits that linger
// and escape alternate in every column: the engine with traps gives the reference counts, takes
// fewer steps than without them where the window has nearly neutral interior, and every pixel
// whose orbit the traps ended early reaches ten times the limit with the plain loop.
TEST_P(TrapWindow, ReferenceCountsAndProvedPixelsReachFarLimits)
{
    const Window w = GetParam();
    constexpr int kSide = 12;
    constexpr std::int32_t kLimit = 30000;
    const EscapeJob job = JobOf(w, kSide, kLimit);
    ReferenceEngine reference;
    FastEngine withTraps(true, true);
    FastEngine withoutTraps(true, false);
    const test::Delivery expected = test::Collect(reference, job);
    const test::Delivery trapped = test::Collect(withTraps, job);
    const test::Delivery untrapped = test::Collect(withoutTraps, job);
    EXPECT_EQ(trapped.counts, expected.counts);
    EXPECT_EQ(untrapped.counts, expected.counts);
    if (w.trapsSaveSteps) {
        EXPECT_LT(withTraps.StepsTaken(), withoutTraps.StepsTaken());
    }

    // Pixel by pixel: where an orbit with traps ended before the limit and was counted as
    // bounded, the plain loop reaches 10 times the limit.
    int ended = 0;
    for (int col = job.view.Left; col <= job.view.Right; ++col) {
        for (int row = job.view.Top; row <= job.view.Bottom; ++row) {
            const bool p = w.plane == PlaneKind::P;
            const State pixel{PlaneX(job.view, col), PlaneY(job.view, row)};
            const State start = p ? State{job.startX, job.startY} : pixel;
            const Real cx = p ? pixel.x : w.cx;
            const Real cy = p ? pixel.y : w.cy;
            CycleWatch watch;
            watch.Start(start.x, start.y);
            std::int64_t taken = 0;
            std::int32_t count = 0;
            switch (w.degree) {
            case 2: count = FinishOrbit<2>(start.x, start.y, cx, cy, 0, kLimit, watch, true, &taken); break;
            case 3: count = FinishOrbit<3>(start.x, start.y, cx, cy, 0, kLimit, watch, true, &taken); break;
            case 4: count = FinishOrbit<4>(start.x, start.y, cx, cy, 0, kLimit, watch, true, &taken); break;
            case 5: count = FinishOrbit<5>(start.x, start.y, cx, cy, 0, kLimit, watch, true, &taken); break;
            default: count = FinishOrbit<6>(start.x, start.y, cx, cy, 0, kLimit, watch, true, &taken); break;
            }
            if (count == kLimit && taken < kLimit && watch.trap.period > 0) {
                ++ended;
                EXPECT_EQ(EscapeCount(w.degree, start.x, start.y, cx, cy, 10 * kLimit), 10 * kLimit)
                    << "pixel (" << static_cast<double>(cx) << ", " << static_cast<double>(cy) << ")";
            }
        }
    }
    if (w.trapsSaveSteps) {
        EXPECT_GE(ended, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Planes, TrapWindow,
    testing::Values(
        Window{"PeriodTwoRootDegree2", PlaneKind::P, 2, -0.75L, 0, 1e-3L},
        Window{"PeriodTwoRootOffAxis", PlaneKind::P, 2, -0.7497L, 0.012L, 1e-3L},
        Window{"CuspDegree2", PlaneKind::P, 2, 0.25L - 1e-8L, 0, 2e-8L},
        Window{"CuspDegree3", PlaneKind::P, 3, ParameterWithMultiplier(3, 1 - 0x1p-9L, 0).x, 0, 1e-3L},
        Window{"CuspDegree5", PlaneKind::P, 5, ParameterWithMultiplier(5, 1 - 0x1p-9L, 0).x, 0, 1e-3L},
        Window{"PeriodTwoRootDegree4", PlaneKind::P, 4, ParameterWithMultiplier(4, 1, kPi).x,
               ParameterWithMultiplier(4, 1, kPi).y, 1e-3L},
        Window{"PeriodThreeRootDegree6", PlaneKind::P, 6, ParameterWithMultiplier(6, 1 - 0x1p-9L, 2 * kPi / 3).x,
               ParameterWithMultiplier(6, 1 - 0x1p-9L, 2 * kPi / 3).y, 1e-3L},
        // Julia planes of parameters just inside the main component (a trap found once serves
        // the whole column) and just outside it beside the cusp (orbits linger, then escape).
        Window{"JuliaJustInside", PlaneKind::Z, 2, 0, 0, 1.2L, 0.25L - 1e-8L, 0},
        Window{"JuliaPeriodTwoInside", PlaneKind::Z, 2, 0, 0, 1.5L, -0.7505L, 0.0002L},
        Window{"JuliaJustOutside", PlaneKind::Z, 2, 0, 0, 1.2L, 0.25L + 0x1p-24L, 0, false},
        Window{"JuliaOutsideDegree4", PlaneKind::Z, 4, 0, 0, 1.2L, BesideCusp("", 4, 0x1p-24L).cx, 0, false}),
    [](const auto& info) { return info.param.name; });

// ---- The caller's rounding and precision -----------------------------------------------------

struct Setting {
    const char* name;
    fpu_control_t clear;
    fpu_control_t set;
    bool traps;  // whether traps are built under it and save steps
};

void PrintTo(const Setting& s, std::ostream* os) { *os << s.name; }

class TrapUnderSetting : public testing::TestWithParam<Setting> {};

// The traps bound the roundings of the caller's own x87 setting: in every rounding mode and at
// 64 and 53 bits they save steps and the counts equal the reference; at 24 bits none is built.
TEST_P(TrapUnderSetting, CountsEqualTheReference)
{
    fpu_control_t saved = 0;
    _FPU_GETCW(saved);
    const fpu_control_t cw = static_cast<fpu_control_t>((saved & ~GetParam().clear) | GetParam().set);
    _FPU_SETCW(cw);
    const EscapeJob job = JobOf(Window{"", PlaneKind::P, 2, -0.7497L, 0.0004L, 5e-4L}, 10, 20000);
    ReferenceEngine reference;
    FastEngine withTraps(true, true);
    FastEngine withoutTraps(true, false);
    const test::Delivery expected = test::Collect(reference, job);
    const test::Delivery trapped = test::Collect(withTraps, job);
    const test::Delivery untrapped = test::Collect(withoutTraps, job);
    _FPU_SETCW(saved);

    EXPECT_EQ(trapped.counts, expected.counts);
    EXPECT_EQ(untrapped.counts, expected.counts);
    if (GetParam().traps) {
        EXPECT_LT(withTraps.StepsTaken(), withoutTraps.StepsTaken());
    } else {
        EXPECT_EQ(withTraps.StepsTaken(), withoutTraps.StepsTaken());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TrapUnderSetting,
    testing::Values(Setting{"Nearest", 0, 0, true}, Setting{"Upward", _FPU_RC_ZERO, _FPU_RC_UP, true},
                    Setting{"Downward", _FPU_RC_ZERO, _FPU_RC_DOWN, true},
                    Setting{"TowardZero", _FPU_RC_ZERO, _FPU_RC_ZERO, true},
                    Setting{"DoublePrecision", _FPU_EXTENDED, _FPU_DOUBLE, true},
                    Setting{"SinglePrecision", _FPU_EXTENDED, _FPU_SINGLE, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
