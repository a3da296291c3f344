// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>

#include "ExplorerState.h"
#include "ExtendedReal.h"

namespace vortane {

// The largest magnitude of a centre coordinate and of a half-extent: plane points stay within
// a few times this, and every square the escape loop forms stays finite.
inline constexpr Real kMaxPlaneMagnitude = 1e100L;

// Whether every pixel step of a half-extent over `pixels` pixels (a view's width or height as
// a pixel difference) is a normal number. A subnormal or zero step has too few significant
// bits to tell neighbouring pixels apart: the plane would show one colour and "0" read-outs.
bool GivesNormalPixelSteps(Real half, std::int32_t pixels);

// The smallest half-extent for which GivesNormalPixelSteps holds over `pixels` pixels.
Real SmallestHalfExtent(std::int32_t pixels);

// The half-height that gives square pixels: the half-width times spanY / spanX, where the
// spans are the picture's width and height as pixel differences (WIDTH - 1, HEIGHT - 1),
// multiplied first and divided second.
Real SquareHalfY(Real half, std::int32_t spanX, std::int32_t spanY);

// Gives a plane's rectangle `width` columns and `height` rows. The rectangle keeps its
// top-left corner in the window where it fits in 16-bit pixel positions; a larger one starts
// at (0, 0). Only differences of pixel positions enter a pixel's plane point and the steps,
// so the place changes no pixel. Does not derive the view.
void SizePlaneView(PlaneView& view, int width, int height);

}  // namespace vortane
