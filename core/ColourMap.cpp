// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ColourMap.h"

#include <algorithm>

#include "LinearLight.h"

namespace vortane {

namespace {

using U128 = unsigned __int128;

// Q32 of 1 / (micro / 10^6): 2^32 * 10^6 / micro, rounded down.
std::uint64_t InverseMicro(std::int64_t micro)
{
    // A non-positive micro gives inverse 0, so every Scale through it yields 0 and the position
    // reduces to the offset alone.
    if (micro <= 0) {
        return 0;
    }
    // The 128-bit intermediate keeps 2^32 * kMicro from overflowing. For example, a density of 2
    // (micro 2 * kMicro) gives 2^31, which is 0.5 in Q32.
    return static_cast<std::uint64_t>((U128{1} << 32) * static_cast<U128>(kMicro) / static_cast<U128>(micro));
}

// value (Q32) * inverse (Q32) in Q32, saturated to what fits.
std::int64_t Scale(std::int64_t value, std::uint64_t inverse)
{
    if (value <= 0) {
        return 0;
    }
    // The product of two Q32 values is Q64 and needs 128 bits; shifting right by 32 returns it to
    // Q32.
    const U128 product = (static_cast<U128>(value) * inverse) >> 32;
    return product > static_cast<U128>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(product);
}

// a + b for a, b >= 0, saturated.
std::int64_t AddSaturated(std::int64_t a, std::int64_t b)
{
    // Requires b >= 0: then INT64_MAX - b cannot overflow, and the comparison catches every sum
    // past INT64_MAX.
    return a > INT64_MAX - b ? INT64_MAX : a + b;
}

}  // namespace

// The offset is converted from units of 1 / kMicro cycle into Q32 cycles by shifting left 32 and
// dividing by kMicro, rounded down.
ColourMap::ColourMap(const ColourChoice& choice, const Gradient& gradient)
    : choice_(choice), table_(std::make_unique<GradientTable>(MakeGradientTable(gradient))),
      inverseDensity_(InverseMicro(DensityMicro(choice))),
      offset_(static_cast<std::int64_t>((U128{static_cast<std::uint64_t>(choice.offset)} << 32) / kMicro)),
      inverseShade_(InverseMicro(choice.shade))
{
}

Colour ColourMap::AtPosition(std::int64_t position) const
{
    // Keeping only the low 32 bits drops whole cycles, so the gradient repeats once per cycle.
    const auto fraction = static_cast<std::uint32_t>(static_cast<std::uint64_t>(position));
    // The top 12 bits of the fraction pick the entry (0 .. 4095). For example, fraction
    // 0x80000000, half a cycle, gives entry 2048.
    return (*table_)[fraction >> (32 - 12)];
}

Colour ColourMap::SampleColour(const ColourSample& sample, std::int32_t limit) const
{
    if (sample.count >= limit) {
        return choice_.interior;
    }
    if (choice_.kind == ColouringKind::Distance) {
        // The number of doublings, log2(1 + distance), is kept in Q32.
        const std::int64_t doublings = Log2OfFixed(sample.distance + kFixedOne);
        const std::int64_t position = AddSaturated(Scale(doublings, inverseDensity_), offset_);
        // The distance position is saturated and never wraps, so a point far from the set takes
        // the last entry instead of repeating the gradient.
        if (position >= kFixedOne) {
            return (*table_)[kGradientEntries - 1];
        }
        return AtPosition(position);
    }
    const std::int64_t value = choice_.scale == DensityScale::Log ? Log2OfFixed(sample.nu + kFixedOne) : sample.nu;
    // Only the fraction of the position counts: the sum wraps (as unsigned) without harm.
    const Colour colour = AtPosition(static_cast<std::int64_t>(static_cast<std::uint64_t>(Scale(value, inverseDensity_)) +
                                                               static_cast<std::uint64_t>(offset_)));
    if (choice_.shade <= 0) {
        return colour;
    }
    // For example, a distance of half of W gives ratio 2^31; shifted right by 16, that is factor
    // 32768, half the linear light.
    const std::int64_t ratio = Scale(sample.distance, inverseShade_);  // distance / W, Q32
    // Shifting right by 16 turns Q32 into the 16-bit factor ShadeColour takes. The cap at 65536
    // leaves points beyond W unshaded.
    const auto factor = static_cast<std::uint32_t>(std::min<std::int64_t>(ratio >> 16, 65536));
    return ShadeColour(colour, factor);
}

Colour ColourMap::PixelColour(PlaneKind plane, std::int32_t limit, std::int32_t paletteOffset, Channels channels,
                              const ColourSample& sample) const
{
    switch (choice_.kind) {
    case ColouringKind::Palette:
    case ColouringKind::Log: return ExploreColour(choice_.kind, plane, sample.count, limit, paletteOffset, channels);
    default: return SampleColour(sample, limit);
    }
}

Colour ShadeColour(Colour colour, std::uint32_t factor)
{
    // A full factor returns the colour unchanged without a round trip through linear light.
    if (factor >= 65536) {
        return colour;
    }
    Colour out = 0;
    // Shifts 0, 8 and 16 visit red, green and blue in turn.
    for (int shift = 0; shift <= 16; shift += 8) {
        const auto code = static_cast<std::uint8_t>((colour >> shift) & 0xFF);
        // Linear(code) * factor / 65536 as the mean of 65536 samples: NearestCode rounds it.
        const std::uint64_t sum = std::uint64_t{Linear(code)} * factor;
        out |= Colour{NearestCode(sum, 65536)} << shift;
    }
    return out;
}

}  // namespace vortane
