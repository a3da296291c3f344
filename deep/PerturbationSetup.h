// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <atomic>

#include "DeepFaults.h"
#include "ExactGeometry.h"
#include "PerturbedPixel.h"
#include "ReferenceOrbit.h"

namespace vortane::deep {

// The bits of a view's reference orbit: twice the pixel bits, so that its balls stay far
// below a double's rounding through the orbit's growth; where they do not, the reference
// ends and the pixels rebase.
long ReferenceBits(const ExactGeometry& geometry);

// The reference orbit of a view: the orbit of its reference pixel.
ReferenceOrbit ViewReference(const DeepView& view, const ExactGeometry& geometry, const std::atomic<bool>* stop);

// Pixel (i, j)'s start difference and parameter difference to the reference pixel, as
// doubles with their conversion errors: on the P plane delta0 = 0 and dc is the offset, on
// the Z plane delta0 is the offset and dc = 0. The test-only fault dropRounding leaves out
// the rounding of the offset's products.
void PixelDeltas(const DeepView& view, const ExactGeometry& geometry, int i, int j, BoundedComplex& delta0,
                 BoundedComplex& dc, const DeepFaults& faults = {});

// The first steps of every pixel at once, by the linear term of a series in the pixel's
// offset s (dc on the P plane, delta0 on the Z plane): delta_n = K_n s + R_n, with
// K_{n+1} = a_1(Z_n) K_n (+ 1 on the P plane) in doubles, |K_n - (kr + i ki)| <= kError, and a
// rigorous bound |R_n| <= remainder for every |s| up to the view's largest offset. Every
// pixel's |z_n| is shown to stay below 2 for n < steps, so no escape test there can succeed.
struct SeriesSkip {
    std::int32_t steps = 0;
    double kr = 0;
    double ki = 0;
    double kError = 0;
    double remainder = 0;
};

// The longest skip whose remainder stays negligible beside the smallest pixel offset. Of the
// test-only faults, remainderScale scales the remainder bound at every step and dropRounding
// leaves out the rounding terms of K and of K s.
SeriesSkip ViewSkip(const DeepView& view, const ExactGeometry& geometry, const ReferenceOrbit& ref,
                    const DeepFaults& faults = {});

// A pixel's delta after the skip, with its bound: K s and the remainder, the errors of K and
// s, and the rounding of the product.
BoundedComplex SkippedDelta(const SeriesSkip& skip, const DeepView& view, const BoundedComplex& delta0,
                            const BoundedComplex& dc, const DeepFaults& faults = {});

}  // namespace vortane::deep
