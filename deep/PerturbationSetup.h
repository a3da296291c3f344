// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <atomic>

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
// the Z plane delta0 is the offset and dc = 0.
void PixelDeltas(const DeepView& view, const ExactGeometry& geometry, int i, int j, BoundedComplex& delta0,
                 BoundedComplex& dc);

}  // namespace vortane::deep
