// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <string>
#include <string_view>

#include "ExtendedReal.h"

namespace vortane {

// Significant digits of the read-outs.
inline constexpr int kPReadoutDigits = 4;      // P-plane centre and half-width
inline constexpr int kParamReadoutDigits = 5;  // the Julia parameter
inline constexpr int kZReadoutDigits = 3;      // Z-plane centre and half-width, the degree

// A real as read-out text with `precision` significant digits (general format): fixed
// notation for exponents from -3 to `precision`, scientific ("1.5E4", "9.155E-5") outside,
// trailing zeros dropped, rounding half away from zero on the 18-digit decimal form.
// `decimalSeparator` is the user's locale separator (the window passes it in). Defined for
// every input: infinities give "INF" and "-INF", NaN gives "NAN", and `precision` is taken
// between 1 and 18 (the digits the decimal form has).
std::string FormatReadout(Real value, int precision, std::string_view decimalSeparator = ".");

}  // namespace vortane
