// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <optional>
#include <string_view>

#include "ExtendedReal.h"

namespace vortane {

// A decimal number as typed on the command line ("-0.75", "1.5e-3", ".5", "2."), converted
// to the nearest extended value, whatever the process's locale. Anything else (blanks,
// hexadecimal, "nan", "inf", a value too large for the format) gives nothing.
std::optional<Real> ParseDecimal(std::string_view text);

struct DecimalPair {
    Real X = 0;
    Real Y = 0;
};

// Two decimal numbers separated by one comma, "X,Y".
std::optional<DecimalPair> ParseDecimalPair(std::string_view text);

}  // namespace vortane
