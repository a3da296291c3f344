// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>

#include "ExtendedReal.h"
#include "PowerMap.h"

namespace vortane {

// Escape-time count of z -> z^N + c from z0: the number of steps taken while the limit is not
// reached and |z|^2 < 4. The limit test comes before the bailout test, so a count equal to
// the limit means the orbit never left the disc; a start value with |z0|^2 >= 4 gives 0.
// s = x*x + y*y (x*x first); the new y is computed from the old x and y.
template <int N>
inline std::int32_t EscapeCount(Real x0, Real y0, Real cx, Real cy, std::int32_t limit)
{
    Real x = x0;
    Real y = y0;
    std::int32_t i = 0;
    while (i < limit) {
        const Real s = x * x + y * y;
        if (!(s < 4)) {
            break;
        }
        const Real t = PowerRe<N>(x, y) + cx;
        y = PowerIm<N>(x, y) + cy;
        x = t;
        ++i;
    }
    return i;
}

// The same for a degree held in a variable (clamped into 2..6).
std::int32_t EscapeCount(int degree, Real x0, Real y0, Real cx, Real cy, std::int32_t limit);

}  // namespace vortane
