// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <atomic>
#include <cstdint>

#include "BoundedOrbitProof.h"
#include "Colouring.h"
#include "ExtendedReal.h"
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
    std::int64_t* stepsTaken = nullptr;  // if given, receives the steps the orbits really took
    // If given and set, the column ends early with its counts unfinished (the caller drops it).
    const std::atomic<bool>* stop = nullptr;

    bool Stopped() const { return stop != nullptr && stop->load(std::memory_order_relaxed); }
};

// The cycle-detection state of one orbit.
struct CycleWatch {
    Real savedX = 0;
    Real savedY = 0;
    std::int64_t savedStep = 0;  // the step number of the saved state
    std::int64_t nextSave = 1;   // save again once the orbit has taken this many steps
    std::int64_t nextProbe = kFirstProbe;  // probe for a proof once the orbit is this old
    bool endedEarly = false;     // a repeat or a proof showed that the orbit never escapes

    // The first probe of an orbit whose neighbour (the orbit finished before it in the same
    // column) was ended early: such orbits are usually bounded too, and young orbits that
    // converge quickly gain most. Orbits younger than this mostly escape or repeat soon.
    static constexpr std::int64_t kFirstProbe = 16;
    // The first probe of any other orbit. Near the boundary of a set nearly every orbit
    // escapes late or never settles; probing it early would cost more than it saves.
    static constexpr std::int64_t kFirstProbeCold = 2048;

    void Start(Real x, Real y, bool neighbourEndedEarly = true)
    {
        savedX = x;
        savedY = y;
        savedStep = 0;
        nextSave = 1;
        nextProbe = neighbourEndedEarly ? kFirstProbe : kFirstProbeCold;
        endedEarly = false;
    }

    // After a probe without proof that ended after `step` steps: the next one comes when the
    // orbit is twice as old.
    void ProbeFailed(std::int64_t step) { nextProbe = 2 * step; }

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
// took (up to the step where a repeat or a proof ended it) are added to it.
template <int N>
inline std::int32_t FinishOrbit(Real x, Real y, Real cx, Real cy, std::int32_t steps, std::int32_t limit,
                                CycleWatch& watch, bool prove, std::int64_t* taken = nullptr)
{
    std::int32_t i = steps;
    while (i < limit) {
        if (prove && i >= watch.nextProbe) {
            const ProbeResult probe = ProbeOrbit<N>(x, y, cx, cy, i, limit);
            if (probe.end != ProbeEnd::Open) {
                watch.endedEarly = probe.end == ProbeEnd::Bounded && probe.reached < limit;
                if (taken) {
                    *taken += probe.reached;
                }
                return probe.steps;
            }
            x = probe.x;
            y = probe.y;
            i = probe.steps;
            watch.ProbeFailed(i);
            continue;
        }
        if (!(x * x + y * y < 4)) {
            break;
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
    return i;
}

// The escape count of one orbit with cycle detection (and, if `prove`, proofs of
// boundedness): always equal to EscapeCount<N>.
template <int N>
inline std::int32_t EscapeCountCycleChecked(Real x0, Real y0, Real cx, Real cy, std::int32_t limit, bool prove = true,
                                            std::int64_t* taken = nullptr)
{
    CycleWatch watch;
    watch.Start(x0, y0);
    return FinishOrbit<N>(x0, y0, cx, cy, 0, limit, watch, prove, taken);
}

// Counts every pixel of a column into out[0 .. rows): out[k] is the count of pixel rowY[k].
// The degree is clamped into 2..6 like the escape loop's.
void EscapeColumn(int degree, PlaneKind plane, const ColumnOrbits& in, std::int32_t* out);

}  // namespace vortane
