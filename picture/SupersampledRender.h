// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "EscapeEngine.h"
#include "ExplorerState.h"
#include "PlaneImageCanvas.h"
#include "RenderRequest.h"
#include "SubPixelMean.h"

namespace vortane {

// The request's plane picture with each pixel the mean of K x K sub-pixels (K =
// request.film.supersample): the sub-pixels are the pixels of the same view drawn at
// (WIDTH * K) x (HEIGHT * K) with the window's geometry, so pixel (u, v) is the mean of
// sub-pixels (u*K .. u*K+K-1, v*K .. v*K+K-1), each channel averaged in linear light
// (LinearLight.h). A proved request's sub-pixel counts are the proved engine's, of its exact
// view drawn at (WIDTH * K) x (HEIGHT * K) (deep::UndecidableCount when one cannot be
// decided); the averaging is the same. The sub-pixels are computed in bands of whole output rows and consumed at
// once: memory grows with the band, WIDTH * K * about 64 counts, not with K * K.
// `progress` (if any) hears of every band as output rows done of all rows.
// Returns nothing when the picture cannot be allocated.
std::optional<PixelPicture> RenderSupersampled(const RenderRequest& request,
                                               const std::function<void(int done, int total)>& progress = {});

// The state of the request's view drawn at K times its size (its sub-pixels), and the size of
// the picture itself.
struct SubPixelPlane {
    ExplorerState state;
    int width = 0;
    int height = 0;
};
SubPixelPlane SubPixelPlaneOf(const RenderRequest& request);

// The job that computes every sub-pixel of the request's sub-pixel plane, and how each
// sub-pixel's count is coloured before the K x K of a pixel are averaged (LinearSum).
EscapeJob SubPixelJob(const RenderRequest& request, SubPixelPlane subPixels);
SubPixelColouring SubPixelColouringOf(const RenderRequest& request, const SubPixelPlane& subPixels);

// The same from the request's sub-pixel plane, where the caller has it already: a film's
// frames differ only in its half-extents (WithHalfExtents).
std::optional<PixelPicture> RenderSupersampled(const RenderRequest& request, SubPixelPlane subPixels,
                                               const std::function<void(int done, int total)>& progress = {});

// The most memory RenderSupersampled takes besides the picture itself, in bytes.
std::uint64_t SupersampleBandBytes(const RenderRequest& request);

}  // namespace vortane
