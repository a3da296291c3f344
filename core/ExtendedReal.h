// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cfloat>

namespace vortane {

// The one real type of every plane coordinate and every step of the iteration:
// the 80-bit x87 extended format (64-bit significand), GCC's long double on x86-64.
// Each operation rounds to nearest, ties to even; results must match that format bit for bit.
using Real = long double;

static_assert(LDBL_MANT_DIG == 64, "Vortane needs the 80-bit extended format (64-bit significand) for long double");

}  // namespace vortane
