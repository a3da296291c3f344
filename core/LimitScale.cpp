// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "LimitScale.h"

#include <cmath>

#include "ExtendedReal.h"

namespace vortane {

std::int32_t LimitScale(int position)
{
    // In this order, each step rounded to extended: ln 10, times the position, times 1/8,
    // the exponential, then the nearest integer (ties to even in the default rounding mode).
    const Real ln10 = std::log(Real{10});
    const Real exponent = ln10 * static_cast<Real>(position) * 0.125L;
    return static_cast<std::int32_t>(std::lrint(std::exp(exponent)));
}

}  // namespace vortane
