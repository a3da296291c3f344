// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>

namespace vortane {

// Iteration limit for a limit-slider position p: e^(ln 10 * p * 0.125) in extended precision,
// rounded to the nearest integer (ties to even), i.e. the integer nearest to 10^(p/8).
std::int32_t LimitScale(int position);

}  // namespace vortane
