// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <vector>

#include "ExtendedReal.h"

namespace vortane {

// One key view of a flight: a centre and a half-width.
struct KeyView {
    Real xc = 0;
    Real yc = 0;
    Real half = 0;
};

// Where frame k of a film of `frames` frames flying through `keys` (at least two) looks.
struct FlightFrame {
    Real xc = 0;
    Real yc = 0;
    Real half = 0;
};

// The flight through the key views. Progress u = k / (frames - 1) (with `ease`, the smooth
// step 3u^2 - 2u^3, which starts and stops gently) is shared among the legs in proportion to
// each leg's zoom in decades, |log10(h1 / h0)|, a leg that does not zoom counting as one
// decade. Within a leg at fraction t, the half-width is h0 * (h1 / h0)^t, a steady zoom, and
// the centre is c1 - h * d * (1 - t) with d = (c1 - c0) / h0: the next key's centre glides to
// the middle of the picture at a steady rate in picture units while the zoom runs. Each
// operation is rounded to the 80-bit format (powl and log10l are the C library's); frames at
// a key view are exactly that key view, the first and last frames among them. The values a
// film used are written to its manifest, so every frame can be drawn again on any machine.
FlightFrame FlightFrameOf(const std::vector<KeyView>& keys, bool ease, std::int32_t k, std::int32_t frames);

}  // namespace vortane
