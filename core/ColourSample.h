// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <span>

#include "ColourChoice.h"
#include "EscapeValue.h"
#include "OrbitExtras.h"

namespace vortane {

// What a recolour needs of a pixel, kept per pixel so that a new gradient, density or
// offset recolours a view without computing it again.
struct ColourSample {
    std::int32_t count = 0;
    std::int64_t nu = 0;        // SmoothValue, Q32 (smooth and distance choices)
    std::int64_t distance = 0;  // DistanceEstimate in pixels, Q32 (distance choice or shading)
};

// The extras a choice needs from the engine: none for palette and log, the final orbit value
// for smooth, the derivative too for distance or for smooth with shading.
ExtrasKind ExtrasFor(const ColourChoice& choice);

// The sample of a pixel from its count and extras; pixelSpacing is the view's StepX.
ColourSample MakeColourSample(const ColourChoice& choice, int degree, std::int32_t count, std::int32_t limit,
                              const OrbitExtras& extras, Real pixelSpacing);

// MakeColourSample of every pixel of a column into out[k] (out.size() >= counts.size()):
// the same samples, the smooth values computed a column at a time (SmoothValues).
void MakeColourSamples(const ColourChoice& choice, int degree, std::span<const std::int32_t> counts,
                       std::int32_t limit, std::span<const OrbitExtras> extras, Real pixelSpacing,
                       std::span<ColourSample> out);

// The samples of the smooth colouring without shading (count, nu; distance 0) of a column
// straight from its final values in arrays of their own, as CompleteFinalValuesInPlace leaves
// them: finalX[k], finalY[k], extraSteps[k] stand for extras[k].x, .y, .extraSteps and are
// looked at only for counts below the limit. The samples MakeColourSamples gives from the
// extras, by the same rule (SmoothValueRule.h).
void MakeSmoothSamples(int degree, std::span<const std::int32_t> counts, std::int32_t limit, const Real* finalX,
                       const Real* finalY, const std::int32_t* extraSteps, std::span<ColourSample> out);

}  // namespace vortane
