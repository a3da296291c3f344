// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ZoomProgression.h"

#include <cmath>

namespace vortane {

Real FrameHalf(Real from, Real to, std::int32_t k, std::int32_t frames)
{
    if (k <= 0) {
        return from;
    }
    if (k >= frames - 1) {
        return to;
    }
    const Real ratio = to / from;
    const Real t = static_cast<Real>(k) / static_cast<Real>(frames - 1);
    const Real power = std::pow(ratio, t);
    return from * power;
}

Real FrameHalfY(Real frameHalf, Real lastHalf, Real lastHalfY, std::int32_t k, std::int32_t frames)
{
    if (k >= frames - 1) {
        return lastHalfY;
    }
    const Real ratio = lastHalfY / lastHalf;
    return frameHalf * ratio;
}

}  // namespace vortane
