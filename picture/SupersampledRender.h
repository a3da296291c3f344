// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "BandRender.h"
#include "ColourMap.h"
#include "DeepView.h"
#include "EscapeEngine.h"
#include "ExplorerState.h"
#include "PlaneImageCanvas.h"
#include "RenderRequest.h"
#include "SubPixelColouring.h"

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

// The job that computes every sub-pixel of the request's sub-pixel plane (its sub-pixels are
// coloured and averaged by SubPixelColouring).
EscapeJob SubPixelJob(const RenderRequest& request, SubPixelPlane subPixels);

// The same from the request's sub-pixel plane, where the caller has it already: a film's
// frames differ only in its half-extents (WithHalfExtents).
std::optional<PixelPicture> RenderSupersampled(const RenderRequest& request, SubPixelPlane subPixels,
                                               const std::function<void(int done, int total)>& progress = {});

// Output rows per band of a supersampled picture of K x K sub-pixels a pixel.
int SupersampleBandRows(int k);

// The most memory RenderSupersampled takes besides the picture itself, in bytes.
std::uint64_t SupersampleBandBytes(const RenderRequest& request);

// Output rows of a supersampled plane computed a few at a time: each call computes the
// sub-pixel rows of the output rows asked for, K at a time per output row, and reduces them,
// so memory holds the sub-pixels of BandRows() output rows at most, whatever the picture's
// height. The pixels are those RenderSupersampled gives the same rows.
class SupersampledRows {
public:
    SupersampledRows(const RenderRequest& request, SubPixelPlane subPixels);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Output rows computed from one band of sub-pixels.
    int BandRows() const;
    // Output rows firstRow .. firstRow + rows - 1 into `pixels` (rows * Width(), 0xFFRRGGBB
    // from the left of the top row).
    void Compute(int firstRow, int rows, std::uint32_t* pixels);

private:
    const RenderRequest& request_;
    int k_;
    int width_;
    int height_;
    ExplorerState state_;
    PlaneView view_;  // the sub-pixels' view
    EscapeJob job_;
    std::optional<SubPixelColouring> colours_;  // how each sub-pixel is coloured
    std::optional<deep::DeepView> proved_;
    std::vector<std::int32_t> counts_;  // one band's sub-pixel counts, column by column
    std::vector<LinearSum> sums_;       // one output row's linear-light sums
    std::vector<OrbitExtras> provedExtras_;  // proved smooth and distance: the band's extras, as counts_
};

// The supersampled plane's output rows firstRow..lastRow in bands, as RenderBands hands a
// plain picture's bands over (RenderBandsWith, without counts): parts of the rows and the
// whole picture have the same pixels in the same rows.
BandOutcome RenderSupersampledBands(const RenderRequest& request, int firstRow, int lastRow,
                                    const std::function<bool(const PictureBand&)>& consume,
                                    const std::function<bool()>& stop = {},
                                    const std::function<void(long long done, long long total)>& progress = {},
                                    const std::function<void()>& finishing = {});

}  // namespace vortane
