// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ColourSample.h"

namespace vortane {

ExtrasKind ExtrasFor(const ColourChoice& choice)
{
    switch (choice.kind) {
    case ColouringKind::Palette:
    case ColouringKind::Log: return ExtrasKind::None;
    case ColouringKind::Smooth: return choice.shade > 0 ? ExtrasKind::Derivative : ExtrasKind::Final;
    case ColouringKind::Distance: return ExtrasKind::Derivative;
    }
    return ExtrasKind::None;
}

ColourSample MakeColourSample(const ColourChoice& choice, int degree, std::int32_t count, std::int32_t limit,
                              const OrbitExtras& extras, Real pixelSpacing)
{
    ColourSample sample;
    sample.count = count;
    const ExtrasKind kind = ExtrasFor(choice);
    if (kind != ExtrasKind::None) {
        sample.nu = SmoothValue(degree, count, limit, extras);
    }
    if (kind == ExtrasKind::Derivative) {
        sample.distance = DistanceEstimate(count, limit, extras, pixelSpacing);
    }
    return sample;
}

}  // namespace vortane
