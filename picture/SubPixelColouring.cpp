// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "SubPixelColouring.h"

#include "RequestColours.h"
#include "SupersampledRender.h"

namespace vortane {

// The limit and colour offset are the P or the J ones, by plane. spacing_ reads job_, which is
// declared and so built before it. For example, a sub-pixel step of 0.001 with K = 3 gives a
// spacing of 0.003, one picture pixel.
SubPixelColouring::SubPixelColouring(const RenderRequest& request, const SubPixelPlane& subPixels)
    : k_(request.film.supersample), choice_(request.colouring),
      limit_(request.plane == PlaneKind::P ? subPixels.state.MNmax : subPixels.state.JNmax),
      offset_(request.plane == PlaneKind::P ? subPixels.state.MColors : subPixels.state.JColors),
      channels_(request.channels), colourMap_(ColourMapOf(request)), job_(SubPixelJob(request, subPixels)),
      spacing_(job_.view.StepX * request.film.supersample)
{
}

void SubPixelColouring::Add(int subColumn, int firstSubRow, std::span<const std::int32_t> counts, LinearSum& sum)
{
    // With no map (the palette or the log bands), each count is coloured on its own, with no orbit
    // replay.
    if (!colourMap_) {
        for (const std::int32_t count : counts) {
            sum.Add(OfCount(count));
        }
        return;
    }
    const PlaneView& view = job_.view;
    const std::size_t n = counts.size();
    // The scratch is resized to the column's length and reused across calls, which is why a copy
    // may serve only one thread at a time.
    rowY_.resize(n);
    extras_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Sub-row indices count from the view's Top row.
        rowY_[i] = PlaneY(view, view.Top + firstSubRow + static_cast<int>(i));
    }
    // Replays each sub-pixel's orbit from its plane point, with its known count, for the final
    // values the colouring needs.
    ColumnExtras(job_.degree, job_.plane, PlaneX(view, view.Left + subColumn), rowY_, job_.startX, job_.startY,
                 job_.cx, job_.cy, counts, limit_, ExtrasFor(choice_), extras_);
    Add(counts, extras_, sum);
}

void SubPixelColouring::Add(std::span<const std::int32_t> counts, std::span<const OrbitExtras> extras,
                            LinearSum& sum) const
{
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // Only reached with a colour map: the caller must use this overload only when Extras() is
        // not None.
        sum.Add(colourMap_->SampleColour(MakeColourSample(choice_, job_.degree, counts[i], limit_, extras[i], spacing_),
                                         limit_));
    }
}

}  // namespace vortane
