// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <vector>

#include "EscapeEngine.h"
#include "EscapeLoop.h"

namespace vortane {

// Scan order of the planes: columns from Left to Right, each column from Bottom up to Top.
// x is computed once per column, y once per pixel. The stop flag is looked at between columns
// and every few thousand steps of an orbit; a column it cuts short is not handed over.
void ReferenceEngine::Run(const EscapeJob& job, const ColumnSink& sink)
{
    const PlaneView& v = job.view;
    const int rows = job.Rows();
    std::vector<std::int32_t> counts(static_cast<std::size_t>(rows));
    for (int col = v.Left; col <= v.Right && !job.Stopped(); ++col) {
        const Real x = PlaneX(v, col);
        for (int k = 0; k < rows; ++k) {
            const Real y = PlaneY(v, job.LastRow() - k);
            const std::int32_t count =
                job.plane == PlaneKind::P ? EscapeCountUnlessStopped(job.degree, job.startX, job.startY, x, y, job.limit, job.stop)
                                          : EscapeCountUnlessStopped(job.degree, x, y, job.cx, job.cy, job.limit, job.stop);
            if (count == kStoppedCount) {
                return;
            }
            counts[static_cast<std::size_t>(k)] = count;
        }
        sink(col, counts);
    }
}

}  // namespace vortane
