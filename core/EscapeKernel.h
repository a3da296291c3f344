// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <atomic>
#include <cstdint>

#include <algorithm>
#include <limits>

#include "BoundedOrbitProof.h"
#include "Colouring.h"
#include "CycleTrap.h"
#include "EscapeLoop.h"
#include "ExtendedReal.h"
#include "OrbitExtras.h"
#include "PowerMap.h"

namespace vortane {

// Escape counts computed faster than the plain loop, and always equal to it.
//
// Exact cycle detection (Brent): an orbit keeps the state it had at a step on a doubling
// schedule and compares later states with it. If a later state equals it, the orbit repeats
// from there on: every state of the cycle already passed the bailout test, so it never
// escapes and its count is the limit. Only states of different step numbers are compared.
//
// Value equality (==) is the right test although +0 and -0 are different bit patterns:
// addition, subtraction and multiplication round the exact result of their operands' values,
// so the value of a result depends only on the values of the operands; the sign of a zero
// can only decide the sign of a zero result, whose value is 0 either way. By induction two
// value-equal states lead to value-equal orbits, and the bailout test s < 4 only looks at
// values. NaN compares unequal to everything, so a NaN state never looks periodic.
//
// Proof of boundedness (BoundedOrbitProof.h): an orbit that converges to an attracting cycle
// reaches an exact repeat only once its distance to the cycle has shrunk to rounding level.
// Long before that, a probe of its next steps can prove that it never escapes. Probes come
// on a doubling schedule of the orbit's steps, so an orbit that is never proved bounded
// spends only a few probes' worth of bookkeeping on them.
//
// Trap around the cycle (CycleTrap.h): where the cycle is nearly neutral the orbit's own discs
// do not close up, but discs centred on the cycle's points can. After a probe without proof
// whose orbit seems to approach an attracting cycle, the orbit tries to build such a trap once
// and from then on tests its state against it every kTrapCheckEvery steps. On the Z plane every
// orbit of a column has the same parameter, so the trap stays for the column's later orbits.

// What one column of a plane needs. Along a column only y varies: on the P plane it is the
// parameter's imaginary part, on the Z plane the start value's.
struct ColumnOrbits {
    Real colX = 0;               // x of the column
    const Real* rowY = nullptr;  // y of each pixel, in the order the counts are wanted
    int rows = 0;
    Real startX = 0;             // P plane: the start value of every orbit
    Real startY = 0;
    Real cx = 0;                 // Z plane: the parameter of every orbit
    Real cy = 0;
    std::int32_t limit = 0;
    bool proveBounded = true;    // probe orbits for a proof that they never escape
    bool trapCycles = true;      // with proofs: also build traps around nearly neutral cycles
    std::int64_t* stepsTaken = nullptr;  // if given, receives the steps the orbits really took
    // If given and set, the column ends early with its counts unfinished (the caller drops it):
    // it is looked at between orbits and every few thousand steps of each.
    const std::atomic<bool>* stop = nullptr;
    // If given, escapeX[k], escapeY[k] receive the state of each escaped orbit that failed its
    // bailout test (z_n for count n), for the smooth colouring; other entries are left as they are.
    Real* escapeX = nullptr;
    Real* escapeY = nullptr;
    // If given (with escapeX, escapeY), the orbits carry their derivative (as DerivativeStep
    // takes it, from 0 on the P plane and 1 on the Z plane) while they are counted, and
    // escapeDx[k], escapeDy[k] receive dz_n of each escaped orbit, for the distance estimate.
    // The count is then taken one orbit at a time at every degree.
    Real* escapeDx = nullptr;
    Real* escapeDy = nullptr;
    // If given (with escapeX, escapeY, without the derivative), an orbit that escaped in the
    // degree-2 pair step takes its steps past the escape at once, as StepsPastEscape takes them
    // (the pair step has already taken the first, StepOrbitPairFinishing): escapeX[k], escapeY[k]
    // receive its final value z_m and escapePast[k] = m - n. Every other escaped orbit's entry
    // is -1, with z_n in escapeX[k], escapeY[k]. Without it, every escaped orbit's state is z_n.
    std::int32_t* escapePast = nullptr;

    bool Stopped() const { return stop != nullptr && stop->load(std::memory_order_relaxed); }

    // Keeps z_n of the escaped orbit of pixel k.
    void KeepEscape(int k, Real x, Real y) const
    {
        escapeX[k] = x;
        escapeY[k] = y;
        if (escapePast != nullptr) {
            escapePast[k] = -1;
        }
    }
};

// The cycle-detection state of one orbit.
struct CycleWatch {
    Real savedX = 0;
    Real savedY = 0;
    std::int64_t savedStep = 0;  // the step number of the saved state
    std::int64_t nextSave = 1;   // save again once the orbit has taken this many steps
    std::int64_t nextProbe = kFirstProbe;  // probe for a proof once the orbit is this old
    std::int64_t nextTrapCheck = kNever;   // test the state against the trap once this old
    std::int64_t nextVisit = kFirstProbe;  // the earlier of nextProbe and nextTrapCheck
    bool endedEarly = false;     // a repeat or a proof showed that the orbit never escapes
    CycleTrap trap;              // trap around the cycle the orbit approaches (none: period 0)

    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

    // The first probe of an orbit whose neighbour (the orbit finished before it in the same
    // column) was ended early: such orbits are usually bounded too, and young orbits that
    // converge quickly gain most. Orbits younger than this mostly escape or repeat soon.
    static constexpr std::int64_t kFirstProbe = 16;
    // The first probe of any other orbit. Near the boundary of a set nearly every orbit
    // escapes late or never settles; probing it early would cost more than it saves.
    static constexpr std::int64_t kFirstProbeCold = 2048;

    // A new orbit from (x, y). `keepTrap`: the orbit has the parameter of the one before, so a
    // trap built for that one holds for it too.
    void Start(Real x, Real y, bool neighbourEndedEarly = true, bool keepTrap = false)
    {
        savedX = x;
        savedY = y;
        savedStep = 0;
        nextSave = 1;
        nextProbe = neighbourEndedEarly ? kFirstProbe : kFirstProbeCold;
        if (!keepTrap) {
            trap.period = 0;
        }
        nextTrapCheck = trap.period > 0 ? kTrapCheckEvery : kNever;
        nextVisit = std::min(nextProbe, nextTrapCheck);
        endedEarly = false;
    }

    // After a probe without proof that ended after `step` steps: the next one comes when the
    // orbit is twice as old. Without a trap yet, one is tried when the probe saw the orbit
    // return close to where it was with a derivative below 1 along the period (estimates).
    // A trap is also left out when the orbit's remaining steps are too few for it to come
    // near its cycle: about 1 / (1 - contraction) steps.
    template <int N>
    void ProbeFailed(const ProbeResult& probe, Real cx, Real cy, bool trapCycles, std::int32_t limit)
    {
        nextProbe = 2 * static_cast<std::int64_t>(probe.steps);
        if (trapCycles && trap.period == 0 && probe.contraction > kTrapContraction && probe.contraction < 1 &&
            (1 - probe.contraction) * static_cast<double>(limit - probe.steps) > kTrapReach &&
            probe.returnDistance < kTrapReturnDistance &&
            BuildCycleTrap<N>(probe.x, probe.y, probe.period, cx, cy, trap, static_cast<double>(limit - probe.steps))) {
            nextTrapCheck = probe.steps;
        }
        nextVisit = std::min(nextProbe, nextTrapCheck);
    }

    // Called with the state after step `step` when a trap exists: true when the state lies in
    // it (the orbit never escapes); otherwise the next test is scheduled.
    bool Trapped(Real x, Real y, std::int64_t step)
    {
        int wait = 1;  // in units of kTrapCheckEvery
        if (trap.Contains(x, y, &wait)) {
            endedEarly = true;
            return true;
        }
        nextTrapCheck = step + static_cast<std::int64_t>(wait) * kTrapCheckEvery;
        nextVisit = std::min(nextProbe, nextTrapCheck);
        return false;
    }

    // The largest return distance (over the probe's closest return) for which a trap is tried:
    // an orbit farther from its cycle is rarely inside a trap soon.
    static constexpr double kTrapReturnDistance = 1e-3;
    // The smallest contraction over the period for which a trap is tried: orbits that contract
    // faster are soon proved by their own discs.
    static constexpr double kTrapContraction = 0.97;
    static constexpr double kTrapReach = 8;

    // Called with the state after step `step`. True when it repeats the saved state of an
    // earlier step; otherwise the state is kept when the schedule says so.
    bool Repeats(Real x, Real y, std::int64_t step)
    {
        if (step != savedStep && x == savedX && y == savedY) {
            endedEarly = true;
            return true;
        }
        if (step >= nextSave) {
            savedX = x;
            savedY = y;
            savedStep = step;
            nextSave = 2 * step;
        }
        return false;
    }
};

// Runs an orbit from its current state (x, y) after `steps` steps to its end, checking for
// a cycle after every step and, if `prove`, probing for a proof of boundedness when the
// watch says so, and returns its count. If `taken` is given, the steps the orbit really
// took (up to the step where a repeat or a proof ended it) are added to it. If `stop` is
// given, it is looked at every kStopCheckSteps steps; once it is seen set the orbit ends
// with kStoppedCount. The look shares the loop's one test of the step number with the
// watch's visits, so the steps themselves are untouched. With KeepEscape (a separate
// instantiation, so the plain one is compiled as without it), escape[0], escape[1] receive the
// state that failed the bailout test when the orbit escapes. With a Carry other than None
// (KeepEscape too), derivative[0], derivative[1] hold dz at `steps` and receive dz at the
// escape: every step takes the derivative from z before the step, then z, as ReplayOrbit does;
// a probe's steps (z only) are taken again with the derivative from the state before the probe,
// which gives the probe's very states, since they are the same operations on the same values.
enum class Carry : std::uint8_t {
    None,
    DerivativeOfParameter,  // dz <- d z^(d-1) dz + 1 (P plane)
    DerivativeOfStart,      // dz <- d z^(d-1) dz (Z plane)
};

template <int N, bool KeepEscape = false, Carry D = Carry::None>
inline std::int32_t FinishOrbit(Real x, Real y, Real cx, Real cy, std::int32_t steps, std::int32_t limit,
                                CycleWatch& watch, bool prove, std::int64_t* taken = nullptr,
                                bool trapCycles = true, const std::atomic<bool>* stop = nullptr,
                                Real* escape = nullptr, Real* derivative = nullptr)
{
    static_assert(D == Carry::None || KeepEscape, "the derivative is kept with the escape state");
    constexpr bool plusOne = D == Carry::DerivativeOfParameter;
    Real dx = 0;
    Real dy = 0;
    if constexpr (D != Carry::None) {
        dx = derivative[0];
        dy = derivative[1];
    }
    std::int32_t i = steps;
    std::int64_t nextStopCheck = stop != nullptr ? std::int64_t{i} + kStopCheckSteps : CycleWatch::kNever;
    // The next step at which anything besides a step is due: a look at the stop flag or a
    // visit of the watch.
    const auto nextEvent = [&] { return prove ? std::min(watch.nextVisit, nextStopCheck) : nextStopCheck; };
    std::int64_t next = nextEvent();
    while (i < limit) {
        if (i >= next) {
            if (i >= nextStopCheck) {
                if (stop->load(std::memory_order_relaxed)) {
                    if (taken) {
                        *taken += i;
                    }
                    return kStoppedCount;
                }
                nextStopCheck = std::int64_t{i} + kStopCheckSteps;
            }
            if (prove && i >= watch.nextVisit) {
                if (i >= watch.nextTrapCheck && watch.Trapped(x, y, i)) {
                    if (taken) {
                        *taken += i;
                    }
                    return limit;
                }
                if (i >= watch.nextProbe) {
                    const ProbeResult probe = ProbeOrbit<N>(x, y, cx, cy, i, limit);
                    if constexpr (D != Carry::None) {
                        if (probe.end != ProbeEnd::Bounded) {
                            StepsWithDerivative<N>(x, y, dx, dy, cx, cy, probe.steps - i, plusOne);
                        }
                    }
                    if (probe.end != ProbeEnd::Open) {
                        watch.endedEarly = probe.end == ProbeEnd::Bounded && probe.reached < limit;
                        if constexpr (KeepEscape) {
                            if (probe.end == ProbeEnd::Escaped) {
                                escape[0] = probe.x;
                                escape[1] = probe.y;
                                if constexpr (D != Carry::None) {
                                    derivative[0] = dx;
                                    derivative[1] = dy;
                                }
                            }
                        }
                        if (taken) {
                            *taken += probe.reached;
                        }
                        return probe.steps;
                    }
                    x = probe.x;
                    y = probe.y;
                    i = probe.steps;
                    watch.ProbeFailed<N>(probe, cx, cy, trapCycles, limit);
                    next = nextEvent();
                    continue;
                }
            }
            next = nextEvent();
        }
        if (!(x * x + y * y < 4)) {
            break;
        }
        if constexpr (D != Carry::None) {
            DerivativeStep<N>(x, y, dx, dy, plusOne);
        }
        const Real t = PowerRe<N>(x, y) + cx;
        y = PowerIm<N>(x, y) + cy;
        x = t;
        ++i;
        if (watch.Repeats(x, y, i)) {
            if (taken) {
                *taken += i;
            }
            return limit;
        }
    }
    if (taken) {
        *taken += i;
    }
    if constexpr (KeepEscape) {
        escape[0] = x;  // the escaped state, or the state at the limit (then unused)
        escape[1] = y;
        if constexpr (D != Carry::None) {
            derivative[0] = dx;
            derivative[1] = dy;
        }
    }
    return i;
}

// The escape count of one orbit with cycle detection (and, if `prove`, proofs of
// boundedness): always equal to EscapeCount<N>.
template <int N>
inline std::int32_t EscapeCountCycleChecked(Real x0, Real y0, Real cx, Real cy, std::int32_t limit, bool prove = true,
                                            std::int64_t* taken = nullptr, bool trapCycles = true)
{
    CycleWatch watch;
    watch.Start(x0, y0);
    return FinishOrbit<N>(x0, y0, cx, cy, 0, limit, watch, prove, taken, trapCycles);
}

// Counts every pixel of a column into out[0 .. rows): out[k] is the count of pixel rowY[k].
// The degree is clamped into 2..6 like the escape loop's.
void EscapeColumn(int degree, PlaneKind plane, const ColumnOrbits& in, std::int32_t* out);

}  // namespace vortane
