// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cmath>
#include <limits>

#include "ExtendedReal.h"

namespace vortane {

template <class Shown>
Real SolveCentre(Real guess, Real target, Shown&& shown)
{
    // Steps outward one representable value at a time on each side of the guess, at most 64 each
    // way, and stops once some centre shows the target exactly (error zero).
    constexpr int kTries = 64;
    Real best = guess;
    Real bestError = std::fabs(shown(guess) - target);
    Real up = guess;
    Real down = guess;
    for (int k = 0; k < kTries && bestError != 0; ++k) {
        up = std::nextafter(up, std::numeric_limits<Real>::infinity());
        down = std::nextafter(down, -std::numeric_limits<Real>::infinity());
        for (const Real c : {up, down}) {
            const Real error = std::fabs(shown(c) - target);
            // Only a strictly smaller error replaces the best, so ties favour nearer steps, and
            // `up` over `down` at the same step.
            if (error < bestError) {
                best = c;
                bestError = error;
            }
        }
    }
    return best;
}

}  // namespace vortane
