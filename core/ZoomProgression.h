// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>

#include "ExtendedReal.h"

namespace vortane {

// The half-width of frame `k` of a film of `frames` frames (at least 2) that goes from the
// half-width `from` (frame 0) to `to` (the last frame) in a geometric progression, each
// operation rounded to the extended format:
//   r = to / from,  t = k / (frames - 1),  half(k) = from * powl(r, t).
// The first frame is exactly `from` and the last exactly `to`. powl is the C library's; the
// values a film used are written to its manifest, so a frame can be drawn again from them
// on any machine.
Real FrameHalf(Real from, Real to, std::int32_t k, std::int32_t frames);

// The limit of frame k of a film whose limit rises geometrically with its zoom, from `first`
// at frame 0 to `last` at the last frame: first * (last / first)^(k / (frames - 1)), each
// operation rounded to the 80-bit format, then to the nearest integer (half away from zero).
// The first and last frames' limits are exactly `first` and `last`; every frame's limit is
// written to the film's manifest.
std::int32_t FrameLimit(std::int32_t first, std::int32_t last, std::int32_t k, std::int32_t frames);

// The colour offset of frame k of a film whose colours cycle by `step` a frame: the first
// frame's offset `first` moved by k * step, kept within 1 to 999 by wrapping round (1000, the
// P plane's all-white offset, is left out of the cycle).
std::int32_t FrameColors(std::int32_t first, std::int32_t step, std::int32_t k);

// The half-height that keeps a given ratio to the half-width in every frame: the ratio
// q = lastHalfY / lastHalf, and half(k) * q in every frame but the last, which is exactly
// `lastHalfY`.
Real FrameHalfY(Real frameHalf, Real lastHalf, Real lastHalfY, std::int32_t k, std::int32_t frames);

}  // namespace vortane
