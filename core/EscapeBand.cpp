// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "EscapeBand.h"

#include <vector>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_group.h>

#include "EscapeKernel.h"
#include "EscapeLoop.h"

namespace vortane {

void EscapeRowBand(const EscapeJob& job, int firstRow, int rowCount, bool reference, std::int32_t* out)
{
    const PlaneView& v = job.view;
    const int columns = job.Columns();
    std::vector<Real> rowY(static_cast<std::size_t>(rowCount));
    for (int j = 0; j < rowCount; ++j) {
        rowY[static_cast<std::size_t>(j)] = PlaneY(v, v.Top + firstRow + j);
    }
    const auto column = [&](int c) { return out + static_cast<std::ptrdiff_t>(c) * rowCount; };
    if (reference) {
        for (int c = 0; c < columns; ++c) {
            const Real x = PlaneX(v, v.Left + c);
            for (int j = 0; j < rowCount; ++j) {
                const Real y = rowY[static_cast<std::size_t>(j)];
                column(c)[j] = job.plane == PlaneKind::P ? EscapeCount(job.degree, job.startX, job.startY, x, y, job.limit)
                                                         : EscapeCount(job.degree, x, y, job.cx, job.cy, job.limit);
            }
        }
        return;
    }
    // As in the default engine: one column per task, and the caller's floating-point settings
    // (x87 precision and rounding) carried to the workers.
    tbb::task_group_context context(tbb::task_group_context::isolated,
                                    tbb::task_group_context::default_traits | tbb::task_group_context::fp_settings);
    tbb::parallel_for(
        tbb::blocked_range<int>(0, columns, 1),
        [&](const tbb::blocked_range<int>& range) {
            for (int c = range.begin(); c != range.end(); ++c) {
                ColumnOrbits in;
                in.colX = PlaneX(v, v.Left + c);
                in.rowY = rowY.data();
                in.rows = rowCount;
                in.startX = job.startX;
                in.startY = job.startY;
                in.cx = job.cx;
                in.cy = job.cy;
                in.limit = job.limit;
                EscapeColumn(job.degree, job.plane, in, column(c));
            }
        },
        tbb::simple_partitioner{}, context);
}

}  // namespace vortane
