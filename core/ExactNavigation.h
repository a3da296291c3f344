// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <string>
#include <utility>

#include "ExploreView.h"

namespace vortane {

// The explorer's navigation in exact arithmetic, for views the 80-bit arithmetic cannot
// resolve (it needs the deep library, so the picture layer provides it). Every step keeps the
// picture's geometry: pixel (u, v) of a width x height view shows
// x = xc - half + u * 2 half / (width - 1), y = yc - halfY + (height - 1 - v) * 2 halfY / (height - 1),
// with the square pixels' half-height the renderer derives from the half-width.
class ExactNavigation {
public:
    virtual ~ExactNavigation() = default;

    // The place as it is drawn at that size: with exact texts where the 80-bit arithmetic cannot
    // resolve its pixel grid (the texts it has, else the decimals of its extended values), and
    // without them where it can (the extended values then the nearest to the texts).
    virtual ExplorePlace Settled(const ExplorePlace& place, int width, int height) const = 0;
    // The place with half-width half * factor whose pixel (toU, toV) shows the plane point that
    // pixel (fromU, fromV) of `place` shows; the centre's rounding to a decimal is far below a
    // pixel. A factor of 1 keeps the half-width's text.
    virtual ExplorePlace Anchored(const ExplorePlace& place, int width, int height, int fromU, int fromV, int toU,
                                  int toV, Real factor) const = 0;
    // The place with half-width half * factor about the same centre.
    virtual ExplorePlace Zoomed(const ExplorePlace& place, Real factor) const = 0;
    // The place centred on the middle of pixels (u0, v0) and (u1, v1), half-width half * share.
    virtual ExplorePlace Boxed(const ExplorePlace& place, int width, int height, int u0, int v0, int u1, int v1,
                               Real share) const = 0;
    // The decimal texts of pixel (u, v)'s plane point, rounded far below a pixel.
    virtual std::pair<std::string, std::string> PointTexts(const ExplorePlace& place, int width, int height, int u,
                                                           int v) const = 0;
};

}  // namespace vortane
