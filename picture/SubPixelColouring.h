// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ColourChoice.h"
#include "ColourMap.h"
#include "Colouring.h"
#include "EscapeEngine.h"
#include "ExplorerState.h"
#include "LinearLight.h"
#include "LogColouring.h"
#include "OrbitExtras.h"
#include "RenderRequest.h"

namespace vortane {

struct SubPixelPlane;

// The channels of a pixel's sub-pixels added up in linear light (LinearLight.h), and their
// mean as the pixel: integers only, so the order in which sub-pixels are added changes nothing.
struct LinearSum {
    std::uint64_t red = 0;
    std::uint64_t green = 0;
    std::uint64_t blue = 0;

    void Add(Colour colour)
    {
        red += Linear(RedOf(colour));
        green += Linear(GreenOf(colour));
        blue += Linear(BlueOf(colour));
    }

    // The mean of `samples` sub-pixels as an opaque pixel 0xFFRRGGBB.
    std::uint32_t Mean(std::uint32_t samples) const
    {
        return 0xFF000000u | (std::uint32_t{NearestCode(red, samples)} << 16) |
               (std::uint32_t{NearestCode(green, samples)} << 8) | NearestCode(blue, samples);
    }
};

// How a supersampled picture (the renderer's bands and the explorer's antialiasing pass alike)
// colours its sub-pixels and makes a pixel of its K x K: the palette and the log bands colour
// each sub-pixel's count as the plain picture colours a pixel's (the same colouring, limit,
// colour offset and channels); smooth and distance colour each sub-pixel's colour sample by the
// request's colour map, its final orbit values replayed from its own plane point
// (ColumnExtras) and the distance in pixels of the picture (not of its sub-pixels), so that it
// looks as the plain picture does. The pixel is the mean of its sub-pixels in linear light.
//
// The colour map is shared by copies; the replay's scratch is not, so a copy per thread.
class SubPixelColouring {
public:
    // The colouring of the request's sub-pixel plane `subPixels` (SubPixelPlaneOf), drawn by
    // its SubPixelJob.
    SubPixelColouring(const RenderRequest& request, const SubPixelPlane& subPixels);

    // K: the sub-pixels a pixel has are K x K.
    int K() const { return k_; }

    // The extras the colouring needs of each sub-pixel: none for the palette and the log bands.
    ExtrasKind Extras() const { return colourMap_ ? ExtrasFor(choice_) : ExtrasKind::None; }

    // The picture's pixel step the distances are measured in: by default the sub-pixels' step
    // times K; a proved picture gives its exact grid's.
    void UseSpacing(Real spacing) { spacing_ = spacing; }

    // Adds to `sum` the colours of the sub-pixels of sub-column `subColumn` (0 the plane's
    // left one) in sub-rows firstSubRow .. firstSubRow + counts.size() - 1 (0 the top one),
    // counts[i] that of sub-row firstSubRow + i.
    void Add(int subColumn, int firstSubRow, std::span<const std::int32_t> counts, LinearSum& sum);

    // The same where the sub-pixels' extras are had already (extras[i] those of counts[i], as
    // ColumnExtras gives them: an engine's RunWithExtras).
    void Add(std::span<const std::int32_t> counts, std::span<const OrbitExtras> extras, LinearSum& sum) const;

    // The pixel of the K x K sub-pixels added up in `sum`, 0xFFRRGGBB.
    std::uint32_t Pixel(const LinearSum& sum) const { return sum.Mean(static_cast<std::uint32_t>(k_ * k_)); }

private:
    // A count's colour by the palette or the log bands.
    Colour OfCount(std::int32_t count) const
    {
        return ExploreColour(choice_.kind, job_.plane, count, limit_, offset_, channels_);
    }

    int k_;
    ColourChoice choice_;
    std::int32_t limit_;
    std::int32_t offset_;
    Channels channels_;
    std::shared_ptr<const ColourMap> colourMap_;  // smooth and distance; none for counts
    EscapeJob job_;                               // the sub-pixels' job, for their plane points
    Real spacing_;
    std::vector<Real> rowY_;
    std::vector<OrbitExtras> extras_;
};

}  // namespace vortane
