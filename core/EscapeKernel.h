#pragma once

#include <cstdint>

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
};

// The cycle-detection state of one orbit.
struct CycleWatch {
    Real savedX = 0;
    Real savedY = 0;
    std::int64_t savedStep = 0;  // the step number of the saved state
    std::int64_t nextSave = 1;   // save again once the orbit has taken this many steps

    void Start(Real x, Real y)
    {
        savedX = x;
        savedY = y;
        savedStep = 0;
        nextSave = 1;
    }

    // Called with the state after step `step`. True when it repeats the saved state of an
    // earlier step; otherwise the state is kept when the schedule says so.
    bool Repeats(Real x, Real y, std::int64_t step)
    {
        if (step != savedStep && x == savedX && y == savedY) {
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
// a cycle after every step, and returns its count.
template <int N>
inline std::int32_t FinishOrbit(Real x, Real y, Real cx, Real cy, std::int32_t steps, std::int32_t limit,
                                CycleWatch& watch)
{
    std::int32_t i = steps;
    while (i < limit) {
        if (!(x * x + y * y < 4)) {
            break;
        }
        const Real t = PowerRe<N>(x, y) + cx;
        y = PowerIm<N>(x, y) + cy;
        x = t;
        ++i;
        if (watch.Repeats(x, y, i)) {
            return limit;
        }
    }
    return i;
}

// The escape count of one orbit with cycle detection: always equal to EscapeCount<N>.
template <int N>
inline std::int32_t EscapeCountCycleChecked(Real x0, Real y0, Real cx, Real cy, std::int32_t limit)
{
    CycleWatch watch;
    watch.Start(x0, y0);
    return FinishOrbit<N>(x0, y0, cx, cy, 0, limit, watch);
}

// Counts every pixel of a column into out[0 .. rows): out[k] is the count of pixel rowY[k].
// The degree is clamped into 2..6 like the escape loop's.
void EscapeColumn(int degree, PlaneKind plane, const ColumnOrbits& in, std::int32_t* out);

}  // namespace vortane
