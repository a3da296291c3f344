// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ColourChoice.h"
#include "ColourSample.h"
#include "Colouring.h"
#include "EscapeValue.h"
#include "Gradient.h"
#include "LogColouring.h"
#include "OrbitExtras.h"

namespace vortane {

// A choice made ready to colour: its gradient's table and the density as a multiplier.
//
// Smooth, linear scale: position = nu / density + offset; log scale: position =
// log2(1 + nu) / density + offset (Log2OfFixed); the gradient repeats every cycle (the
// fraction of the position picks one of kGradientEntries entries). Distance: position =
// log2(1 + distance) / density + offset, clamped to the gradient's end (no repeat): the set's
// edge takes the gradient's start, points density doublings of pixels away its end.
// Shading (smooth with shade W > 0): each channel's linear light times min(1, distance / W),
// back to the nearest code by NearestCode. All in integers: 1 / density as a Q32 multiplier
// (rounded down), positions in Q32 cycles, so every machine gives the same bytes.
class ColourMap {
public:
    ColourMap(const ColourChoice& choice, const Gradient& gradient);

    // The colour of a pixel of the smooth or distance choice; the interior colour when its
    // count reached the limit.
    Colour SampleColour(const ColourSample& sample, std::int32_t limit) const;

    // Any choice: palette and log colour the count as ExploreColour does (the plane's palette
    // with its offset and channels, or the log bands), the others by SampleColour.
    Colour PixelColour(PlaneKind plane, std::int32_t limit, std::int32_t paletteOffset, Channels channels,
                       const ColourSample& sample) const;

    // The gradient entry of a position in Q32 cycles (with the offset added).
    Colour AtPosition(std::int64_t position) const;

    const ColourChoice& Choice() const { return choice_; }

private:
    ColourChoice choice_;
    std::unique_ptr<GradientTable> table_;
    std::uint64_t inverseDensity_ = 0;  // Q32 of 1 / density
    std::int64_t offset_ = 0;           // Q32 cycles
    std::uint64_t inverseShade_ = 0;    // Q32 of 1 / shade width
};

// Shading: a colour's linear light times factor / 65536 per channel (factor 0..65536).
Colour ShadeColour(Colour colour, std::uint32_t factor);

}  // namespace vortane
