// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "EscapeLoop.h"

namespace vortane {

// Turns a runtime degree into the template instance for the degree after ClampDegree, so each loop
// runs with N fixed at compile time; the count equals what EscapeCount<N> gives for that degree.
std::int32_t EscapeCount(int degree, Real x0, Real y0, Real cx, Real cy, std::int32_t limit)
{
    switch (ClampDegree(degree)) {
    case 2: return EscapeCount<2>(x0, y0, cx, cy, limit);
    case 3: return EscapeCount<3>(x0, y0, cx, cy, limit);
    case 4: return EscapeCount<4>(x0, y0, cx, cy, limit);
    case 5: return EscapeCount<5>(x0, y0, cx, cy, limit);
    // Degree 6, the top of the clamped range, is the only value left for the default branch.
    default: return EscapeCount<6>(x0, y0, cx, cy, limit);
    }
}

// Same dispatch for the stoppable count: the count itself, or kStoppedCount (-1) once `stop` is
// seen set before the limit.
std::int32_t EscapeCountUnlessStopped(int degree, Real x0, Real y0, Real cx, Real cy, std::int32_t limit,
                                      const std::atomic<bool>* stop)
{
    switch (ClampDegree(degree)) {
    case 2: return EscapeCountUnlessStopped<2>(x0, y0, cx, cy, limit, stop);
    case 3: return EscapeCountUnlessStopped<3>(x0, y0, cx, cy, limit, stop);
    case 4: return EscapeCountUnlessStopped<4>(x0, y0, cx, cy, limit, stop);
    case 5: return EscapeCountUnlessStopped<5>(x0, y0, cx, cy, limit, stop);
    default: return EscapeCountUnlessStopped<6>(x0, y0, cx, cy, limit, stop);
    }
}

}  // namespace vortane
