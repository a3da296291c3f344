// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ColourSample.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "SmoothValueRule.h"

namespace vortane {

ExtrasKind ExtrasFor(const ColourChoice& choice)
{
    switch (choice.kind) {
    case ColouringKind::Palette:
    case ColouringKind::Log: return ExtrasKind::None;
    // Shading needs the distance estimate, so smooth with shade also asks for the derivative.
    case ColouringKind::Smooth: return choice.shade > 0 ? ExtrasKind::Derivative : ExtrasKind::Final;
    case ColouringKind::Distance: return ExtrasKind::Derivative;
    }
    // This return is reached only for a kind value outside the listed enumerators.
    return ExtrasKind::None;
}

ColourSample MakeColourSample(const ColourChoice& choice, int degree, std::int32_t count, std::int32_t limit,
                              const OrbitExtras& extras, Real pixelSpacing)
{
    ColourSample sample;
    sample.count = count;
    const ExtrasKind kind = ExtrasFor(choice);
    if (kind != ExtrasKind::None) {
        // Only smooth and distance choices get nu; for palette and log it stays 0.
        sample.nu = SmoothValue(degree, count, limit, extras);
    }
    if (kind == ExtrasKind::Derivative) {
        sample.distance = DistanceEstimate(count, limit, extras, pixelSpacing);
    }
    return sample;
}

void MakeColourSamples(const ColourChoice& choice, int degree, std::span<const std::int32_t> counts,
                       std::int32_t limit, std::span<const OrbitExtras> extras, Real pixelSpacing,
                       std::span<ColourSample> out)
{
    const ExtrasKind kind = ExtrasFor(choice);
    // Smooth values are computed in blocks of 256, so the stack buffer nu stays fixed in size for
    // a column of any length.
    constexpr std::size_t kChunk = 256;
    std::array<std::int64_t, kChunk> nu{};
    for (std::size_t base = 0; base < counts.size(); base += kChunk) {
        // The last block may be shorter. For example, 600 counts give blocks of 256, 256 and 88.
        const std::size_t n = std::min(kChunk, counts.size() - base);
        if (kind != ExtrasKind::None) {
            // SmoothValues fills nu[0 .. n) for this block only. Entries past n keep earlier
            // values but are never read.
            SmoothValues(degree, counts.subspan(base, n), limit, extras.subspan(base, n), nu);
        }
        for (std::size_t k = 0; k < n; ++k) {
            ColourSample& sample = out[base + k];
            sample.count = counts[base + k];
            // Fields a choice does not need are written as 0, so no stale value from an earlier
            // use of out survives.
            sample.nu = kind != ExtrasKind::None ? nu[k] : 0;
            sample.distance = kind == ExtrasKind::Derivative
                                  ? DistanceEstimate(counts[base + k], limit, extras[base + k], pixelSpacing)
                                  : 0;
        }
    }
}

void MakeSmoothSamples(int degree, std::span<const std::int32_t> counts, std::int32_t limit, const Real* finalX,
                       const Real* finalY, const std::int32_t* extraSteps, std::span<ColourSample> out)
{
    // SmoothValuesOf hands back each pixel's nu by index; the callback writes the whole sample
    // with distance 0, as unshaded smooth colouring needs.
    smooth_rule::SmoothValuesOf(degree, counts, limit, smooth_rule::ArrayFinals{finalX, finalY, extraSteps},
                                [&](std::size_t k, std::int64_t nu) { out[k] = ColourSample{counts[k], nu, 0}; });
}

}  // namespace vortane
