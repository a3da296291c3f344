// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "LogColouring.h"

#include <cmath>

namespace vortane {

namespace {

constexpr double kStepsPerDoubling = 32.0;
constexpr int kCycle = 256;

// A triangle wave over the cycle: 0 at position 0, 255 halfway, back to 0.
std::uint32_t Triangle(int position)
{
    const int p = ((position % kCycle) + kCycle) % kCycle;
    const int rising = p < kCycle / 2 ? p : kCycle - 1 - p;
    return static_cast<std::uint32_t>(rising * 2 + rising / 64);  // 0..255
}

}  // namespace

Colour LogBandColour(std::int32_t count, std::int32_t limit, std::int32_t offset, Channels channels)
{
    if (count >= limit) {
        return clBlack;
    }
    const double position = kStepsPerDoubling * std::log2(1.0 + static_cast<double>(count)) + offset;
    const int p = static_cast<int>(std::floor(position));
    const std::uint32_t red = channels.R ? Triangle(p) : 0;
    const std::uint32_t green = channels.G ? Triangle(p + kCycle / 3) : 0;
    const std::uint32_t blue = channels.B ? Triangle(p + 2 * kCycle / 3) : 0;
    return red | (green << 8) | (blue << 16);
}

Colour ExploreColour(ExploreColouring colouring, PlaneKind plane, std::int32_t count, std::int32_t limit,
                     std::int32_t offset, Channels channels)
{
    if (colouring == ExploreColouring::LogBands) {
        return LogBandColour(count, limit, offset, channels);
    }
    return EscapeColour(plane, count, limit, offset, channels);
}

}  // namespace vortane
