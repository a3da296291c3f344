// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>

#include "ExploreView.h"

namespace vortane {

// The iteration limit that follows the depth of a view: deeper views need more steps before
// their boundary shows. With d the magnification in decades (log10 of the plane's home
// half-width over the place's half-width), the limit is 100 down to d = 2 and
// 100 * (d / 2)^2 below, rounded to the nearest integer and at most 2147483647: 100 at home,
// 400 at 1e-4, 2500 at 1e-10, 6400 at 1e-16, 40000 at 1e-40.
std::int32_t DepthLimit(const ExplorePlace& place);

}  // namespace vortane
