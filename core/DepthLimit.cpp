// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "DepthLimit.h"

#include <cmath>
#include <limits>

namespace vortane {

namespace {

constexpr long double kBaseLimit = 100;
constexpr long double kFlatDecades = 2;

}  // namespace

std::int32_t DepthLimit(const ExplorePlace& place)
{
    const Real home = place.plane == PlaneKind::P ? kHomeHalf : kZHomeHalf;
    if (!(place.half > 0)) {
        return static_cast<std::int32_t>(kBaseLimit);
    }
    const long double decades = std::log10(home / place.half);
    if (!(decades > kFlatDecades)) {
        return static_cast<std::int32_t>(kBaseLimit);
    }
    const long double ratio = decades / kFlatDecades;
    const long double limit = std::round(kBaseLimit * ratio * ratio);
    constexpr long double kMax = std::numeric_limits<std::int32_t>::max();
    return limit >= kMax ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(limit);
}

}  // namespace vortane
