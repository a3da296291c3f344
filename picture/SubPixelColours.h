// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ColourMap.h"
#include "ColourSample.h"
#include "EscapeEngine.h"
#include "ExplorerState.h"
#include "OrbitExtras.h"
#include "RenderRequest.h"
#include "SubPixelMean.h"

namespace vortane {

// How a supersampled picture colours its sub-pixels before the K x K of a pixel are averaged:
// the palette and the log bands by each sub-pixel's count (SubPixelColouring); smooth and
// distance by each sub-pixel's colour sample, its final orbit values replayed from its own
// plane point (ColumnExtras) and the distance in pixels of the picture (not of its
// sub-pixels), so that it looks as the plain picture does. One object per thread: it keeps
// the replay's scratch.
class SubPixelColours {
public:
    // `byCounts` the colours of counts of the request's sub-pixel plane (SubPixelColouringOf),
    // `job` that plane's SubPixelJob.
    SubPixelColours(const RenderRequest& request, const SubPixelColouring& byCounts, const EscapeJob& job);

    // Adds to `sum` the colours of the sub-pixels of sub-column `subColumn` (0 the plane's
    // left one) in sub-rows firstSubRow .. firstSubRow + counts.size() - 1 (0 the top one),
    // counts[i] that of sub-row firstSubRow + i.
    void Add(int subColumn, int firstSubRow, std::span<const std::int32_t> counts, LinearSum& sum);

    // The same where the sub-pixels' extras are had already (extras[i] those of counts[i], as
    // ColumnExtras gives them: an engine's RunWithExtras).
    void Add(std::span<const std::int32_t> counts, std::span<const OrbitExtras> extras, LinearSum& sum) const;

    // The picture's pixel step the distances are measured in: by default the sub-pixels' step
    // times K; a proved picture gives its exact grid's.
    void UseSpacing(Real spacing) { spacing_ = spacing; }

    // The extras the colouring needs of each sub-pixel: none for the palette and the log bands.
    ExtrasKind Extras() const { return colourMap_ ? ExtrasFor(choice_) : ExtrasKind::None; }

private:
    ColourChoice choice_;
    SubPixelColouring colours_;
    std::unique_ptr<ColourMap> colourMap_;
    PlaneView view_;  // the sub-pixels' view, for their plane points
    EscapeJob job_;
    Real spacing_;
    std::vector<Real> rowY_;
    std::vector<OrbitExtras> extras_;
};

}  // namespace vortane
