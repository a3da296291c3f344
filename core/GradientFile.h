// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Gradient.h"

namespace vortane {

// The plain-text gradient file: one stop per line, a position from 0 to 1 as a decimal
// (at most 6 digits after the point) and an sRGB colour as #RRGGBB, separated by spaces or
// tabs; empty lines and lines starting with # are ignored, as is a trailing CR. For example
//
//   # sunset
//   0     #1A0533
//   0.45  #E0623A
//   1     #FFE8A0
//
// At least 2 and at most 256 stops, positions in order (equal positions make a hard edge).
// Files of more than kMaxGradientFileBytes and text with control characters other than tab,
// CR and LF, or with bytes outside ASCII, are refused.
inline constexpr std::size_t kMaxGradientFileBytes = 64 * 1024;

struct GradientRead {
    std::optional<Gradient> gradient;
    std::string error;  // why there is none, e.g. "line 3: position 1.5 is outside 0..1"
};

// Reads a gradient from its text; `name` becomes the gradient's name.
GradientRead ReadGradientText(std::string_view text, std::string name);

// Reads a gradient file; errors start with the file's name.
GradientRead ReadGradientFile(const std::string& path);

// A built-in gradient by name, or else a gradient file by that path.
GradientRead FindGradient(const std::string& nameOrPath);

}  // namespace vortane
