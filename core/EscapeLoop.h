// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <atomic>
#include <cstdint>

#include "ExtendedReal.h"
#include "PowerMap.h"

namespace vortane {

// Takes steps of z -> z^N + c from (x, y) after `i` steps while i < end and |z|^2 < 4; true
// when the orbit failed its bailout test (i is then its count). s = x*x + y*y (x*x first); the
// new y is computed from the old x and y. The one loop of every plain count, whole or in parts.
template <int N>
inline bool EscapeSteps(Real& x, Real& y, Real cx, Real cy, std::int32_t& i, std::int32_t end)
{
    while (i < end) {
        const Real s = x * x + y * y;
        if (!(s < 4)) {
            return true;
        }
        const Real t = PowerRe<N>(x, y) + cx;
        y = PowerIm<N>(x, y) + cy;
        x = t;
        ++i;
    }
    return false;
}

// Escape-time count of z -> z^N + c from z0: the number of steps taken while the limit is not
// reached and |z|^2 < 4. The limit test comes before the bailout test, so a count equal to
// the limit means the orbit never left the disc; a start value with |z0|^2 >= 4 gives 0.
template <int N>
inline std::int32_t EscapeCount(Real x0, Real y0, Real cx, Real cy, std::int32_t limit)
{
    Real x = x0;
    Real y = y0;
    std::int32_t i = 0;
    EscapeSteps<N>(x, y, cx, cy, i, limit);
    return i;
}

// An orbit that can be stopped looks at its stop flag after every this many steps: a few
// microseconds of work, so a stop is seen at once at any limit.
inline constexpr std::int32_t kStopCheckSteps = 4096;

// What a count that was stopped before its end gives instead: no count at all.
inline constexpr std::int32_t kStoppedCount = -1;

// EscapeCount, the same steps in runs of kStopCheckSteps with a look at `stop` (if given)
// between them: the same count, or kStoppedCount once the flag is seen set before the end.
// The check sits between runs, outside the arithmetic, so no step is computed differently.
template <int N>
inline std::int32_t EscapeCountUnlessStopped(Real x0, Real y0, Real cx, Real cy, std::int32_t limit,
                                             const std::atomic<bool>* stop)
{
    Real x = x0;
    Real y = y0;
    std::int32_t i = 0;
    while (i < limit) {
        const std::int32_t end = limit - i > kStopCheckSteps ? i + kStopCheckSteps : limit;
        if (EscapeSteps<N>(x, y, cx, cy, i, end)) {
            break;
        }
        if (i < limit && stop != nullptr && stop->load(std::memory_order_relaxed)) {
            return kStoppedCount;
        }
    }
    return i;
}

// The same for a degree held in a variable (clamped into 2..6).
std::int32_t EscapeCount(int degree, Real x0, Real y0, Real cx, Real cy, std::int32_t limit);
std::int32_t EscapeCountUnlessStopped(int degree, Real x0, Real y0, Real cx, Real cy, std::int32_t limit,
                                      const std::atomic<bool>* stop);

}  // namespace vortane
