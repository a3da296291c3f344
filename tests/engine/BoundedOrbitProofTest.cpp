// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <fpu_control.h>

#include "BoundedOrbitProof.h"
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

// One step of the escape loop, in its operations.
State Step(int degree, State z, Real cx, Real cy)
{
    return {PowerRe(degree, z.x, z.y) + cx, PowerIm(degree, z.x, z.y) + cy};
}

// z_0 .. z_p: `warmup` steps from `start`, then p more.
std::vector<State> OrbitFrom(int degree, State start, Real cx, Real cy, int warmup, int p)
{
    State z = start;
    for (int i = 0; i < warmup; ++i) {
        z = Step(degree, z, cx, cy);
    }
    std::vector<State> states{z};
    for (int k = 0; k < p; ++k) {
        states.push_back(Step(degree, states.back(), cx, cy));
    }
    return states;
}

bool Prove(int degree, const std::vector<State>& states, Real cx, Real cy, Real r0, std::vector<Real>* radii)
{
    std::vector<Real> xs, ys;
    for (const State& s : states) {
        xs.push_back(s.x);
        ys.push_back(s.y);
    }
    const int p = static_cast<int>(states.size()) - 1;
    radii->assign(states.size(), -1);
    switch (degree) {
    case 2: return ProveNeverEscapes<2>(xs.data(), ys.data(), p, cx, cy, r0, radii->data());
    case 3: return ProveNeverEscapes<3>(xs.data(), ys.data(), p, cx, cy, r0, radii->data());
    case 4: return ProveNeverEscapes<4>(xs.data(), ys.data(), p, cx, cy, r0, radii->data());
    case 5: return ProveNeverEscapes<5>(xs.data(), ys.data(), p, cx, cy, r0, radii->data());
    default: return ProveNeverEscapes<6>(xs.data(), ys.data(), p, cx, cy, r0, radii->data());
    }
}

ProbeResult Probe(int degree, State z, Real cx, Real cy, std::int32_t steps, std::int32_t limit)
{
    switch (degree) {
    case 2: return ProbeOrbit<2>(z.x, z.y, cx, cy, steps, limit);
    case 3: return ProbeOrbit<3>(z.x, z.y, cx, cy, steps, limit);
    case 4: return ProbeOrbit<4>(z.x, z.y, cx, cy, steps, limit);
    case 5: return ProbeOrbit<5>(z.x, z.y, cx, cy, steps, limit);
    default: return ProbeOrbit<6>(z.x, z.y, cx, cy, steps, limit);
    }
}

std::int32_t CountWithProofs(int degree, State z0, Real cx, Real cy, std::int32_t limit)
{
    switch (degree) {
    case 2: return EscapeCountCycleChecked<2>(z0.x, z0.y, cx, cy, limit);
    case 3: return EscapeCountCycleChecked<3>(z0.x, z0.y, cx, cy, limit);
    case 4: return EscapeCountCycleChecked<4>(z0.x, z0.y, cx, cy, limit);
    case 5: return EscapeCountCycleChecked<5>(z0.x, z0.y, cx, cy, limit);
    default: return EscapeCountCycleChecked<6>(z0.x, z0.y, cx, cy, limit);
    }
}

// Squared distance of two states; the difference of two extended reals is rounded once, so
// this is within a few units of 2^-64 (relative) of the exact value.
Real Distance2(State a, State b)
{
    const Real dx = a.x - b.x;
    const Real dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// States of the disc D(centre, r): the centre, the four points at distance r and r/2 along
// the axes (exact where r is a power of two not below the centre's last place), and points
// on 24 directions at distances r and 0.999 r that land inside after rounding.
std::vector<State> SamplesOfDisc(State centre, Real r)
{
    std::vector<State> samples{centre};
    for (const Real s : {1.0L, 0.5L}) {
        samples.push_back({centre.x + s * r, centre.y});
        samples.push_back({centre.x - s * r, centre.y});
        samples.push_back({centre.x, centre.y + s * r});
        samples.push_back({centre.x, centre.y - s * r});
    }
    for (int j = 0; j < 24; ++j) {
        const Real angle = 0.2618L * static_cast<Real>(j) + 0.1L;
        for (const Real s : {1.0L, 0.999L}) {
            samples.push_back({centre.x + s * r * std::cos(angle), centre.y + s * r * std::sin(angle)});
        }
    }
    std::vector<State> inside;
    for (const State& w : samples) {
        if (Distance2(w, centre) <= r * r) {
            inside.push_back(w);
        }
    }
    return inside;
}

// Within the disc up to the test's own rounding (relative 2^-40, far below what a missing
// rounding term or a missing radius would give away).
bool InDisc(State w, State centre, Real r)
{
    return Distance2(w, centre) <= r * r * (1 + 0x1p-40L);
}

// ---- The proof on given discs ---------------------------------------------------------------

struct DiscCase {
    const char* name;
    int degree;
    Real cx, cy;
    State start;
    int warmup;  // steps from `start` to the first disc's centre
    int period;
    Real r0;
    bool proved;  // what the proof must conclude
};

void PrintTo(const DiscCase& c, std::ostream* os) { *os << c.name; }

class DiscProof : public testing::TestWithParam<DiscCase> {};

// Every state sampled from the first disc takes its steps inside the discs the proof claims,
// returns into the first disc after p steps, passes every bailout test on the way and never
// escapes. A proof that leaves out a rounding term or tests only the centres claims discs
// that some of these states leave.
TEST_P(DiscProof, ClaimsOnlyDiscsThatTheComputedStepsKeep)
{
    const DiscCase c = GetParam();
    const std::vector<State> orbit = OrbitFrom(c.degree, c.start, c.cx, c.cy, c.warmup, c.period);
    std::vector<Real> radii;
    const bool proved = Prove(c.degree, orbit, c.cx, c.cy, c.r0, &radii);
    EXPECT_EQ(proved, c.proved);
    // Whatever was expected: what a proof claims must hold.
    if (!proved) {
        return;
    }
    const std::vector<State> samples = SamplesOfDisc(orbit[0], c.r0);
    ASSERT_GE(samples.size(), 20u);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        State w = samples[i];
        for (int k = 1; k <= c.period; ++k) {
            ASSERT_LT(w.x * w.x + w.y * w.y, 4) << "sample " << i << " fails its bailout test before step " << k;
            w = Step(c.degree, w, c.cx, c.cy);
            ASSERT_TRUE(InDisc(w, orbit[static_cast<std::size_t>(k)], radii[static_cast<std::size_t>(k)]))
                << "sample " << i << " leaves disc " << k << ": distance " << std::sqrt(Distance2(w, orbit[static_cast<std::size_t>(k)]))
                << ", radius " << radii[static_cast<std::size_t>(k)];
        }
        ASSERT_TRUE(InDisc(w, orbit[0], c.r0)) << "sample " << i << " does not return into the first disc";
        EXPECT_EQ(EscapeCount(c.degree, w.x, w.y, c.cx, c.cy, 20000), 20000) << "sample " << i;
    }
}

// c = 0.1875 has the fixed point 0.25 with multiplier 0.5; from 0.3 the orbit moves 0.0225
// in its first step, where the derivative is 0.6.
const State kNearQuarter{0.3L, 0};

INSTANTIATE_TEST_SUITE_P(
    Discs, DiscProof,
    testing::Values(
        // A disc so small that the rounding terms of the step outweigh what contraction gains:
        // no proof (the proof claims no more than its bounds show).
        DiscCase{"RoundingDecidesTinyDisc", 2, 0.1875L, 0, {0.1L, 0.2L}, 200, 1, 0x1p-60L, false},
        // Discs small enough that the steps' own roundings are a visible part of their images:
        // the claimed discs must hold them.
        DiscCase{"RoundingMattersSmallDisc", 2, -0.1234567L, 0.3456789L, {0, 0}, 300, 1, 0x1p-50L, true},
        DiscCase{"RoundingMattersPeriodTwo", 2, -1.05L, 0.0987654L, {0, 0}, 400, 2, 0x1p-52L, true},
        DiscCase{"RoundingMattersDegreeThree", 3, 0.2L, 0.3L, {0, 0}, 300, 1, 0x1p-50L, true},
        DiscCase{"RoundingMattersDegreeSix", 6, -0.4321L, 0.1234L, {0, 0}, 300, 1, 0x1p-50L, true},
        // A centre off the fixed point: D_1 lies 0.0225 from the centre and has radius
        // 0.6 r0 + r0^2, so D_0 must be wider than 0.0677. At r0 = 0.03 the centre's image lies
        // inside D_0 but the image of the point 0.27 (0.2604) does not.
        DiscCase{"OffCentreLargeEnough", 2, 0.1875L, 0, kNearQuarter, 0, 1, 0.1L, true},
        DiscCase{"OffCentreTooSmall", 2, 0.1875L, 0, kNearQuarter, 0, 1, 0.03L, false},
        // A wide disc where the square term matters.
        DiscCase{"WideDisc", 2, -0.1L, 0.2L, {0, 0}, 500, 1, 0.2L, true},
        DiscCase{"TooWideDisc", 2, -0.1L, 0.2L, {0, 0}, 500, 1, 0.7L, false},
        // A period-3 cycle, each state near a different point.
        DiscCase{"PeriodThree", 2, -0.122L, 0.745L, {0, 0}, 3000, 3, 0x1p-20L, true},
        DiscCase{"PeriodThreeWrongPeriod", 2, -0.122L, 0.745L, {0, 0}, 3000, 2, 0x1p-20L, false},
        // A disc reaching beyond |z| = 1.9999, where the bailout test may fail.
        DiscCase{"ReachesTheBailoutCircle", 2, -1.9L, 0, {0, 0}, 1, 1, 0.1L, false},
        // States whose steps are subnormal (degree 2: squares near 2^-16380) or underflow to 0
        // (degree 6).
        DiscCase{"SubnormalSteps", 2, 0, 0, {0x1p-8200L, 0x1p-8202L}, 0, 1, 0x1p-8190L, true},
        DiscCase{"UnderflowDegreeSix", 6, 0, 0, {0x1p-2800L, 0x1p-2801L}, 0, 1, 0x1p-2790L, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Orbits that linger and then escape ---------------------------------------------------

// Parameters just outside the set where an orbit creeps for tens of thousands of steps past
// a parabolic point before it escapes: beside the cusp of the main component on the positive
// real axis (the fixed point with multiplier 1) and beside the roots of its bulbs (the fixed
// point with multiplier e^(2 pi i / q)), for every degree. Along them an orbit looks like one
// converging to a cycle: a proof that is not sound finds one.
struct Lingering {
    std::string name;
    int degree;
    Real cx, cy;
    std::int32_t limit;
};

void PrintTo(const Lingering& o, std::ostream* os) { *os << o.name; }

// The parameter whose fixed point has multiplier n z^(n-1) = e^(i theta):
// c = z - z^n = z (1 - e^(i theta) / n).
State RootParameter(int n, Real theta)
{
    const Real modulus = std::pow(static_cast<Real>(n), -1.0L / static_cast<Real>(n - 1));
    const Real arg = theta / static_cast<Real>(n - 1);
    const Real zx = modulus * std::cos(arg), zy = modulus * std::sin(arg);
    const Real wx = 1 - std::cos(theta) / static_cast<Real>(n), wy = -std::sin(theta) / static_cast<Real>(n);
    return {zx * wx - zy * wy, zx * wy + zy * wx};
}

// A bulb's root moved by `offset` along the main component's boundary (outside both the main
// component and the bulb, which meet there tangentially).
Lingering BesideRoot(std::string name, int n, int q, Real offset, std::int32_t limit)
{
    const Real theta = 2 * 3.14159265358979323846264L / static_cast<Real>(q);
    const State root = RootParameter(n, theta);
    const State next = RootParameter(n, theta + 1e-9L);
    const Real tx = next.x - root.x, ty = next.y - root.y;
    const Real length = std::hypot(tx, ty);
    return {std::move(name), n, root.x + offset * tx / length, root.y + offset * ty / length, limit};
}

Lingering BesideCusp(std::string name, int n, Real offset, std::int32_t limit)
{
    const State cusp = RootParameter(n, 0);
    return {std::move(name), n, cusp.x + offset, 0, limit};
}

class LingeringEscape : public testing::TestWithParam<Lingering> {};

TEST_P(LingeringEscape, IsNeverProvedBoundedAndKeepsTheReferenceCount)
{
    const Lingering o = GetParam();
    const std::int32_t expected = EscapeCount(o.degree, 0, 0, o.cx, o.cy, o.limit);
    // The orbit is what this test needs: it escapes, late.
    ASSERT_LT(expected, o.limit);
    ASSERT_GT(expected, 10000);

    // A probe at every 61st step of the orbit (far more often than the engine probes), with
    // no limit to stop it: none may find a proof.
    State z{0, 0};
    for (std::int32_t i = 0; i < expected; ++i) {
        if (i % 61 == 0) {
            const ProbeResult probe = Probe(o.degree, z, o.cx, o.cy, i, std::numeric_limits<std::int32_t>::max());
            ASSERT_NE(probe.end, ProbeEnd::Bounded) << "proved bounded at step " << i;
            if (probe.end == ProbeEnd::Escaped) {
                ASSERT_EQ(probe.steps, expected);
            }
        }
        z = Step(o.degree, z, o.cx, o.cy);
    }
    EXPECT_EQ(CountWithProofs(o.degree, {0, 0}, o.cx, o.cy, o.limit), expected);

    // In a column, beside orbits that settle (so that the lingering orbit starts right after
    // one that was proved bounded and is probed early) and orbits that escape at once.
    const std::vector<Real> rowY{0.01L, o.cy, 3, 0.02L, o.cy, 5, o.cy};
    ColumnOrbits in;
    in.colX = o.cx;
    in.rowY = rowY.data();
    in.rows = static_cast<int>(rowY.size());
    in.limit = o.limit;
    std::vector<std::int32_t> out(rowY.size());
    EscapeColumn(o.degree, PlaneKind::P, in, out.data());
    for (std::size_t k = 0; k < rowY.size(); ++k) {
        EXPECT_EQ(out[k], EscapeCount(o.degree, 0, 0, o.cx, rowY[k], o.limit)) << "row " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orbits, LingeringEscape,
    testing::Values(BesideCusp("CuspDegree2", 2, 0x1p-28L, 300000), BesideCusp("CuspDegree3", 3, 0x1p-28L, 300000),
                    BesideCusp("CuspDegree4", 4, 0x1p-28L, 300000), BesideCusp("CuspDegree5", 5, 0x1p-30L, 300000),
                    BesideCusp("CuspDegree6", 6, 0x1p-30L, 300000),
                    BesideRoot("PeriodTwoRootDegree2", 2, 2, 0x1p-16L, 300000),
                    BesideRoot("PeriodThreeRootDegree2", 2, 3, -0x1p-16L, 300000),
                    BesideRoot("PeriodTwoRootDegree3", 3, 2, 0x1p-16L, 300000),
                    BesideRoot("PeriodTwoRootDegree4", 4, 2, 0x1p-16L, 300000),
                    BesideRoot("PeriodTwoRootDegree5", 5, 2, 0x1p-16L, 300000),
                    BesideRoot("PeriodThreeRootDegree5", 5, 3, -0x1p-16L, 300000),
                    BesideRoot("PeriodTwoRootDegree6", 6, 2, 0x1p-16L, 300000),
                    BesideRoot("PeriodThreeRootDegree6", 6, 3, -0x1p-16L, 300000)),
    [](const auto& info) { return info.param.name; });

// ---- Proved pixels reach the limit ----------------------------------------------------------

// Small windows of the planes where orbits settle slowly: around the cusps and bulb roots
// (inside, next to lingering neighbours outside) and on Julia planes of parameters inside
// the set. Every pixel that a probe proves bounded within 20000 steps must reach a limit of
// 10^6 with the plain escape loop.
struct ProvedWindow {
    const char* name;
    int degree;
    bool julia;  // false: pixels are c, orbits start at 0; true: pixels are z0 with parameter (px, py)
    Real xc, yc, half;
    Real px = 0, py = 0;
};

void PrintTo(const ProvedWindow& w, std::ostream* os) { *os << w.name; }

class ProvedPixels : public testing::TestWithParam<ProvedWindow> {};

TEST_P(ProvedPixels, ReachTheLimitWithThePlainLoop)
{
    const ProvedWindow w = GetParam();
    constexpr int kSide = 9;
    constexpr std::int32_t kProbeUntil = 20000;
    constexpr std::int32_t kLimit = 1000000;
    int proved = 0;
    for (int i = 0; i < kSide; ++i) {
        for (int j = 0; j < kSide; ++j) {
            const Real px = w.xc + w.half * static_cast<Real>(2 * i - (kSide - 1)) / (kSide - 1);
            const Real py = w.yc + w.half * static_cast<Real>(2 * j - (kSide - 1)) / (kSide - 1);
            const State start = w.julia ? State{px, py} : State{0, 0};
            const Real cx = w.julia ? w.px : px;
            const Real cy = w.julia ? w.py : py;
            // Probes from step 0 on, back to back, as long as the orbit does not escape.
            State z = start;
            std::int32_t steps = 0;
            bool isProved = false;
            while (steps < kProbeUntil) {
                const ProbeResult probe = Probe(w.degree, z, cx, cy, steps, kProbeUntil);
                if (probe.end != ProbeEnd::Open) {
                    isProved = probe.end == ProbeEnd::Bounded && probe.reached < kProbeUntil;
                    break;
                }
                z = {probe.x, probe.y};
                steps = probe.steps;
            }
            if (isProved) {
                ++proved;
                EXPECT_EQ(EscapeCount(w.degree, start.x, start.y, cx, cy, kLimit), kLimit)
                    << "pixel (" << static_cast<double>(px) << ", " << static_cast<double>(py) << ")";
            }
        }
    }
    // The window shows what it is meant to: many proofs among lingering neighbours.
    EXPECT_GE(proved, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ProvedPixels,
    testing::Values(ProvedWindow{"CuspDegree2", 2, false, 0.245L, 0, 0.01L},
                    ProvedWindow{"PeriodTwoRootDegree2", 2, false, -0.75L, 0, 0.02L},
                    ProvedWindow{"PeriodThreeRootDegree2", 2, false, -0.125L, 0.6495L, 0.01L},
                    ProvedWindow{"CuspDegree3", 3, false, 0.38L, 0, 0.01L},
                    ProvedWindow{"CuspDegree6", 6, false, 0.578L, 0, 0.01L},
                    ProvedWindow{"PeriodTwoRootDegree4", 4, false, 0.3937L, 0.682L, 0.01L},
                    ProvedWindow{"JuliaNearParabolic", 2, true, 0, 0, 1.2L, 0.2499L, 0},
                    ProvedWindow{"JuliaPeriodThree", 2, true, 0.1L, 0.1L, 0.8L, -0.123L, 0.745L},
                    ProvedWindow{"JuliaDegree5", 5, true, 0, 0, 1.0L, -0.5L, 0.1L}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The caller's rounding and precision -----------------------------------------------------

// The proof bounds the roundings of the caller's own x87 setting: in every rounding mode and at
// 64 and 53 bits it must prove orbits bounded and agree with the reference; at 24 bits it makes
// no proofs.
struct Setting {
    const char* name;
    fpu_control_t clear;
    fpu_control_t set;
    bool proofs;  // whether proofs are made under it and save steps
};

void PrintTo(const Setting& s, std::ostream* os) { *os << s.name; }

class ProofUnderSetting : public testing::TestWithParam<Setting> {};

TEST_P(ProofUnderSetting, CountsEqualTheReference)
{
    fpu_control_t saved = 0;
    _FPU_GETCW(saved);
    fpu_control_t cw = static_cast<fpu_control_t>((saved & ~GetParam().clear) | GetParam().set);
    _FPU_SETCW(cw);

    EscapeJob job;
    job.plane = PlaneKind::Z;
    job.degree = 2;
    job.view = test::SmallView(0.1L, 0.1L, 0.8L, 24, 24);
    job.cx = -0.123L;
    job.cy = 0.745L;
    job.limit = 20000;
    ReferenceEngine reference;
    FastEngine withProofs(true);
    FastEngine withoutProofs(false);
    const test::Delivery expected = test::Collect(reference, job);
    const test::Delivery proved = test::Collect(withProofs, job);
    const test::Delivery repeated = test::Collect(withoutProofs, job);
    _FPU_SETCW(saved);

    EXPECT_EQ(proved.counts, expected.counts);
    EXPECT_EQ(repeated.counts, expected.counts);
    // Proofs end orbits before they repeat, so they take fewer steps than repeats alone (at
    // 24 bits no proof is made; orbits repeat early there anyway).
    if (GetParam().proofs) {
        EXPECT_LT(withProofs.StepsTaken(), withoutProofs.StepsTaken());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ProofUnderSetting,
    testing::Values(Setting{"Nearest", 0, 0, true}, Setting{"Upward", _FPU_RC_ZERO, _FPU_RC_UP, true},
                    Setting{"Downward", _FPU_RC_ZERO, _FPU_RC_DOWN, true},
                    Setting{"TowardZero", _FPU_RC_ZERO, _FPU_RC_ZERO, true},
                    Setting{"DoublePrecision", _FPU_EXTENDED, _FPU_DOUBLE, true},
                    Setting{"SinglePrecision", _FPU_EXTENDED, _FPU_SINGLE, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
