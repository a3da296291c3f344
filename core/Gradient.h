// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Colouring.h"

namespace vortane {

// A colour gradient: stops at positions 0..1 with sRGB colours, interpolated in OKLab.
//
// Positions are integers in units of 1/65536 (kStopOne = 1.0), non-decreasing; two stops at
// the same position make a hard edge. Before the first stop the gradient has the first stop's
// colour, after the last the last one's.
inline constexpr std::uint32_t kStopOne = 65536;
inline constexpr std::size_t kMinStops = 2;
inline constexpr std::size_t kMaxStops = 256;

struct GradientStop {
    std::uint32_t position = 0;  // 0..kStopOne
    Colour colour = clBlack;     // sRGB, red in the low byte as everywhere
    bool operator==(const GradientStop&) const = default;
};

struct Gradient {
    std::string name;  // a built-in name, or the file it was read from
    std::vector<GradientStop> stops;
};

// The built-in gradients, by name: "sky" (the default of the smooth colouring), "fire", "ice",
// "grey", "spectrum" (cyclic: their first and last colours are the same, so cycles join
// without an edge) and "ramp" (black to white, the default of the distance colouring).
const std::vector<Gradient>& BuiltinGradients();
std::optional<Gradient> BuiltinGradient(std::string_view name);

// The gradient's colours at kGradientEntries evenly spaced positions, entry i at
// (i + 1/2) / kGradientEntries. Each stop's colour goes to linear light by LinearTable, then
// to OKLab; between two stops L, a and b are interpolated linearly; back to linear sRGB,
// clipped to 0..1 and to the nearest 8-bit code by NearestCode (in linear light).
// Only IEEE double additions, multiplications and divisions (each correctly rounded, no
// contraction) and a cube root by a fixed number of Newton steps: no C library function,
// so every machine builds the same table.
inline constexpr int kGradientEntries = 4096;
using GradientTable = std::array<Colour, kGradientEntries>;
GradientTable MakeGradientTable(const Gradient& gradient);

// OKLab of an sRGB colour and back (the table's conversions, exposed for the tests).
struct OkLab {
    double L = 0;
    double a = 0;
    double b = 0;
};
OkLab ToOkLab(Colour colour);
Colour FromOkLab(const OkLab& lab);

// The cube root used for OKLab: 64 Newton steps from above, the same bits everywhere.
double CubeRoot(double x);

}  // namespace vortane
