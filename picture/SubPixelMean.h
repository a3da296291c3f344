// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>

#include "Colouring.h"
#include "LinearLight.h"
#include "LogColouring.h"

namespace vortane {

// How a supersampled picture colours one sub-pixel's count: as its plain picture colours a
// pixel's (the same colouring, limit, colour offset and channels).
struct SubPixelColouring {
    ColouringKind colouring = ColouringKind::Palette;  // the log bands for the log kind, else the palette
    PlaneKind plane = PlaneKind::P;
    std::int32_t limit = 100;
    std::int32_t offset = 1;
    Channels channels;

    Colour Of(std::int32_t count) const { return ExploreColour(colouring, plane, count, limit, offset, channels); }
};

// The channels of a pixel's sub-pixels added up in linear light (LinearLight.h), and their
// mean as the pixel: integers only, so the order in which sub-pixels are added changes nothing.
struct LinearSum {
    std::uint64_t red = 0;
    std::uint64_t green = 0;
    std::uint64_t blue = 0;

    void Add(Colour colour)
    {
        red += Linear(RedOf(colour));
        green += Linear(GreenOf(colour));
        blue += Linear(BlueOf(colour));
    }

    // The mean of `samples` sub-pixels as an opaque pixel 0xFFRRGGBB.
    std::uint32_t Mean(std::uint32_t samples) const
    {
        return 0xFF000000u | (std::uint32_t{NearestCode(red, samples)} << 16) |
               (std::uint32_t{NearestCode(green, samples)} << 8) | NearestCode(blue, samples);
    }
};

}  // namespace vortane
