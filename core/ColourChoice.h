// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Colouring.h"

namespace vortane {

// How a picture is coloured, as its command line says it:
//
//   --colouring palette|log|smooth|distance   (default palette: the plane's palette)
//   --gradient NAME|FILE      smooth and distance: a built-in gradient or a gradient file
//   --density X               counts per gradient cycle (smooth, linear scale), doublings of
//                             the count per cycle (smooth, log scale), doublings of the
//                             distance in pixels per gradient length (distance)
//   --density-scale linear|log                smooth only
//   --gradient-offset X       shift along the gradient, in cycles, 0 <= X < 1
//   --interior RRGGBB         the colour of points that reached the limit (default 000000)
//   --shade W                 smooth: darken within W pixels of the set by the distance
//                             estimate (0: no shading, the default)
//
// Decimals (density, offset, shade) are kept as integers in millionths, so a choice prints
// back exactly the words it was read from. Words equal to the defaults are not printed, so
// the default choice prints nothing: every existing command line stays as it is.
enum class ColouringKind { Palette, Log, Smooth, Distance };
enum class DensityScale { Linear, Log };

inline constexpr std::int64_t kMicro = 1000000;

struct ColourChoice {
    ColouringKind kind = ColouringKind::Palette;
    std::string gradient{};                   // empty: the kind's default ("sky", "ramp" for distance)
    std::optional<std::int64_t> density{};    // millionths; none: the kind's default
    DensityScale scale = DensityScale::Linear;
    std::int64_t offset = 0;                  // millionths of a cycle, 0 .. kMicro - 1
    Colour interior = clBlack;
    std::int64_t shade = 0;                   // millionths of a pixel; 0: off

    bool operator==(const ColourChoice&) const = default;
};

// The defaults the choice stands for when a word is left out.
std::string GradientName(const ColourChoice& choice);
std::int64_t DensityMicro(const ColourChoice& choice);  // 20 counts; log scale 1 doubling; distance 8 doublings

// Whether the choice colours by final orbit values (smooth, distance) rather than by the
// count alone (palette, log).
bool ColoursBySamples(const ColourChoice& choice);

// The four names: "palette", "log", "smooth", "distance".
std::string_view ColouringName(ColouringKind kind);
std::optional<ColouringKind> ColouringFromName(std::string_view name);

// Whether `option` (without the leading dashes) is one of the words above.
bool IsColourOption(std::string_view option);

// Sets the choice's part named by `option` (without dashes) from its value; an error message
// when the value is not valid (the choice is then unchanged). A gradient file is not opened
// here (FindGradient does that).
std::optional<std::string> SetColourOption(ColourChoice& choice, std::string_view option, std::string_view value);

// The words of a choice, each as " --option value", only those that differ from the defaults:
// "" for the default choice.
std::string ColourChoiceWords(const ColourChoice& choice);

// Reads words as ColourChoiceWords writes them ("--colouring smooth --density 12.5"); an
// error for an unknown option, a missing value or a bad value.
std::optional<ColourChoice> ReadColourChoiceWords(std::string_view words, std::string* error);

// A decimal as millionths and back ("12.5" <-> 12500000), at most 6 fraction digits.
std::optional<std::int64_t> ParseMicro(std::string_view text);
std::string MicroText(std::int64_t micro);

}  // namespace vortane
