// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "Colouring.h"

#include <cmath>

#include "ExtendedReal.h"

namespace vortane {

namespace {

// The colour index runs from 235 - C (count 0) up to 255 (count equal to the limit).
constexpr std::int32_t kIndexTop = 235;
constexpr std::int32_t kOffsetSpan = 20;
constexpr std::int32_t kRedMultiplier = 10;
constexpr std::uint16_t kBlueDivisor = 10;

}  // namespace

std::int32_t ColourIndex(std::int32_t count, std::int32_t limit, std::int32_t offset)
{
    const Real ratio = static_cast<Real>(count) / static_cast<Real>(limit);
    const Real v = ratio * static_cast<Real>(offset + kOffsetSpan) + static_cast<Real>(kIndexTop) -
                   static_cast<Real>(offset);
    return static_cast<std::int32_t>(std::lrint(v));
}

Colour PaletteColour(std::int32_t count, std::int32_t limit, std::int32_t offset, Channels channels)
{
    const std::int32_t k = ColourIndex(count, limit, offset);
    // Blue divides the index held as a 16-bit unsigned value: a negative index wraps first.
    const auto k16 = static_cast<std::uint16_t>(k);
    // Only the low byte of each product reaches the colour (two's complement for negatives).
    const auto red = static_cast<std::uint32_t>(kRedMultiplier * k * channels.R) & 0xFFu;
    const auto green = static_cast<std::uint32_t>(k * channels.G) & 0xFFu;
    const auto blue = static_cast<std::uint32_t>((k16 / kBlueDivisor) * channels.B) & 0xFFu;
    return red | (green << 8) | (blue << 16);
}

Colour EscapeColour(PlaneKind plane, std::int32_t count, std::int32_t limit, std::int32_t offset,
                    Channels channels)
{
    Colour colour = PaletteColour(count, limit, offset, channels);
    if (plane == PlaneKind::P && offset == kWhiteRuleOffset) {
        colour = clWhite;
    }
    if (count == limit) {
        colour = clBlack;
    }
    return colour;
}

}  // namespace vortane
