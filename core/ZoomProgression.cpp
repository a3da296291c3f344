// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ZoomProgression.h"

#include <cmath>

namespace vortane {

// Steps 0 and frames - 1 are pinned to their end points before any arithmetic; with frames of 1 or
// less every k above 0 takes the second branch, so frames - 1 is never a divisor of zero.
Real FrameHalf(Real from, Real to, std::int32_t k, std::int32_t frames)
{
    if (k <= 0) {
        return from;
    }
    if (k >= frames - 1) {
        return to;
    }
    // Worked example: from = 2, to = 0.02, frames = 3, k = 1 gives ratio 0.01 and t 0.5, so power
    // is 0.1 and the half about 0.2.
    const Real ratio = to / from;
    const Real t = static_cast<Real>(k) / static_cast<Real>(frames - 1);
    const Real power = std::pow(ratio, t);
    return from * power;
}

std::int32_t FrameLimit(std::int32_t first, std::int32_t last, std::int32_t k, std::int32_t frames)
{
    if (k <= 0) {
        return first;
    }
    if (k >= frames - 1) {
        return last;
    }
    // Worked example: first = 100, last = 10000, frames = 5, k = 2 gives ratio 100 and t 0.5, so
    // the limit is 1000.
    const Real ratio = static_cast<Real>(last) / static_cast<Real>(first);
    const Real t = static_cast<Real>(k) / static_cast<Real>(frames - 1);
    const Real limit = static_cast<Real>(first) * std::pow(ratio, t);
    // Between first and last, so within the 32-bit range.
    return static_cast<std::int32_t>(std::lround(limit));
}

std::int32_t FrameColors(std::int32_t first, std::int32_t step, std::int32_t k)
{
    constexpr std::int64_t kCycle = 999;
    // Worked in 64 bits, so step * k cannot overflow; the % keeps the sign of a negative sum.
    // Example: first 1, step -1, k 1 gives moved -1, wrapped to 998, offset 999.
    const std::int64_t moved = (static_cast<std::int64_t>(first) - 1 + static_cast<std::int64_t>(step) * k) % kCycle;
    return static_cast<std::int32_t>(1 + (moved < 0 ? moved + kCycle : moved));
}

Real FrameHalfY(Real frameHalf, Real lastHalf, Real lastHalfY, std::int32_t k, std::int32_t frames)
{
    // The last frame takes lastHalfY itself, because frameHalf * ratio need not round back to it.
    if (k >= frames - 1) {
        return lastHalfY;
    }
    const Real ratio = lastHalfY / lastHalf;
    return frameHalf * ratio;
}

}  // namespace vortane
