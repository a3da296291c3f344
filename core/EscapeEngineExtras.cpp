// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <cstddef>
#include <vector>

#include "EscapeEngine.h"

namespace vortane {

void EscapeEngine::RunWithExtras(const EscapeJob& job, ExtrasKind kind, const ExtrasSink& sink)
{
    std::vector<Real> rowY(static_cast<std::size_t>(job.Rows()));
    for (std::size_t k = 0; k < rowY.size(); ++k) {
        rowY[k] = PlaneY(job.view, job.LastRow() - static_cast<std::int32_t>(k));
    }
    std::vector<OrbitExtras> extras;
    Run(job, [&](int col, std::span<const std::int32_t> counts) {
        extras.resize(counts.size());
        ColumnExtras(job.degree, job.plane, PlaneX(job.view, col), std::span<const Real>(rowY).first(counts.size()),
                     job.startX, job.startY, job.cx, job.cy, counts, job.limit, kind, extras);
        sink(col, counts, extras);
    });
}

void EscapeEngine::RunWithSamples(const EscapeJob& job, const ColourChoice& choice, std::span<ColourSample> samples,
                                  const ColumnSink& sink)
{
    const auto rows = static_cast<std::size_t>(job.Rows());
    RunWithExtras(job, ExtrasFor(choice),
                  [&](int col, std::span<const std::int32_t> counts, std::span<const OrbitExtras> extras) {
                      MakeColourSamples(choice, job.degree, counts, job.limit, extras, job.view.StepX,
                                        samples.subspan(static_cast<std::size_t>(col - job.view.Left) * rows,
                                                        counts.size()));
                      sink(col, counts);
                  });
}

}  // namespace vortane
