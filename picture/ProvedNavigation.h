// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <optional>
#include <string>

#include "DeepView.h"
#include "ExactNavigation.h"
#include "ExploreView.h"

namespace vortane {

// The exact view a place held exactly shows at width x height pixels, as vortane-render
// builds it from the place's command line (`--arithmetic proved --square`): the exact texts,
// the half-height of square pixels derived from the half-width's text. Nothing for a place
// without exact texts, or one whose texts are not decimals.
std::optional<deep::DeepView> DeepViewOfPlace(const ExplorePlace& place, int width, int height);

// The explorer's exact navigation on rationals (FLINT): see ExactNavigation. The arithmetic of
// a place follows the renderer's --arithmetic auto: proved exactly where X87ResolvesView says
// 80 bits cannot resolve the place's grid.
class ProvedNavigation final : public ExactNavigation {
public:
    ExplorePlace Settled(const ExplorePlace& place, int width, int height) const override;
    ExplorePlace Anchored(const ExplorePlace& place, int width, int height, int fromU, int fromV, int toU, int toV,
                          Real factor) const override;
    ExplorePlace Zoomed(const ExplorePlace& place, Real factor) const override;
    ExplorePlace Boxed(const ExplorePlace& place, int width, int height, int u0, int v0, int u1, int v1,
                       Real share) const override;
    std::pair<std::string, std::string> PointTexts(const ExplorePlace& place, int width, int height, int u,
                                                   int v) const override;
};

// One axis of the map from a new picture's pixels to an old one's (old = scale * new + offset,
// pixel k's centre at k), for the interim picture of views held exactly: computed from the
// exact grids, then rounded to long double (the map is for the screen only).
struct PixelAxisMap {
    long double scale = 0;
    long double offset = 0;
};
struct PixelMap {
    PixelAxisMap x;
    PixelAxisMap y;
};
// The map from `to`'s pixels (at toWidth x toHeight) to `from`'s (at fromWidth x fromHeight),
// where either is held exactly; nothing when neither is or the texts do not read.
std::optional<PixelMap> ExactPixelMap(const ExplorePlace& from, int fromWidth, int fromHeight, const ExplorePlace& to,
                                      int toWidth, int toHeight);

// The decimal text of a number held exactly, as the explorer's fields show it: plain where its
// order of magnitude is at least -6, else one digit, the point, the rest and the exponent.
std::string DecimalTextOf(const deep::DeepDecimal& value);

}  // namespace vortane
