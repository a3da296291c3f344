// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "SubPixelColours.h"

#include "RequestColours.h"

namespace vortane {

// spacing_ defaults to the sub-pixels' step times K, the picture's pixel step, so distances come
// out in picture pixels.
SubPixelColours::SubPixelColours(const RenderRequest& request, const SubPixelColouring& byCounts, const EscapeJob& job)
    : choice_(request.colouring), colours_(byCounts),
      colourMap_(ColourMapOf(request)), view_(job.view), job_(job),
      spacing_(job.view.StepX * request.film.supersample)
{
    // The copy keeps no stop pointer of the caller's job. It is used here only for its degree,
    // start and parameter values.
    job_.stop = nullptr;
}

void SubPixelColours::Add(int subColumn, int firstSubRow, std::span<const std::int32_t> counts, LinearSum& sum)
{
    // With no map (the palette or the log bands), each count is coloured through the count
    // colouring byCounts.
    if (!colourMap_) {
        for (const std::int32_t count : counts) {
            sum.Add(colours_.Of(count));
        }
        return;
    }
    const std::size_t n = counts.size();
    rowY_.resize(n);
    extras_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The plane y of each sub-row, counted from the sub-pixels' view Top.
        rowY_[i] = PlaneY(view_, view_.Top + firstSubRow + static_cast<int>(i));
    }
    ColumnExtras(job_.degree, colours_.plane, PlaneX(view_, view_.Left + subColumn), rowY_, job_.startX, job_.startY,
                 job_.cx, job_.cy, counts, colours_.limit, ExtrasFor(choice_), extras_);
    Add(counts, extras_, sum);
}

void SubPixelColours::Add(std::span<const std::int32_t> counts, std::span<const OrbitExtras> extras,
                          LinearSum& sum) const
{
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // Requires a colour map, so this overload is valid only when Extras() is not None.
        sum.Add(colourMap_->SampleColour(
            MakeColourSample(choice_, job_.degree, counts[i], colours_.limit, extras[i], spacing_),
            colours_.limit));
    }
}

}  // namespace vortane
