// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>

namespace vortane {

// 24-bit colour, red in the low byte, green in the middle byte, blue in the high byte.
using Colour = std::uint32_t;

inline constexpr Colour clBlack = 0x000000;
inline constexpr Colour clWhite = 0xFFFFFF;
inline constexpr Colour clRed = 0x0000FF;
inline constexpr Colour clGray = 0x808080;

inline constexpr std::uint8_t RedOf(Colour c) { return c & 0xFF; }
inline constexpr std::uint8_t GreenOf(Colour c) { return (c >> 8) & 0xFF; }
inline constexpr std::uint8_t BlueOf(Colour c) { return (c >> 16) & 0xFF; }

// The three channel switches of a plane's palette, 0 or 1 each.
struct Channels {
    std::uint8_t R = 1;
    std::uint8_t G = 1;
    std::uint8_t B = 0;
};

// Which plane a count belongs to: the P plane turns every escaped point white at offset 1000.
enum class PlaneKind { P, Z };

inline constexpr std::int32_t kWhiteRuleOffset = 1000;

// The colour index k for count i of limit L with colour offset C:
// ((i / L) * (C + 20) + 235) - C in extended precision, rounded to nearest, ties to even.
std::int32_t ColourIndex(std::int32_t count, std::int32_t limit, std::int32_t offset);

// The palette colour of a count, before the white and in-set rules.
Colour PaletteColour(std::int32_t count, std::int32_t limit, std::int32_t offset, Channels channels);

// The colour a renderer sets: the palette colour, white for an escaped point in the P plane
// at offset 1000, black when the count reached the limit.
Colour EscapeColour(PlaneKind plane, std::int32_t count, std::int32_t limit, std::int32_t offset,
                    Channels channels);

}  // namespace vortane
