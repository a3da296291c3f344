// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "SampledEngine.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_group.h>

#include <algorithm>
#include <vector>

#include "EscapeLoop.h"

namespace vortane {

namespace {

// Columns computed together before they are handed over and the stop flag is looked at.
constexpr int kBlockColumns = 32;

}  // namespace

SampledEngine::SampledEngine(int stride) : stride_(std::max(stride, 1))
{
}

void SampledEngine::Run(const EscapeJob& job, const ColumnSink& sink)
{
    const PlaneView& v = job.view;
    if (v.Right < v.Left || v.Bottom < v.Top) {
        return;
    }
    const int columns = (v.Right - v.Left) / stride_ + 1;
    const int rows = (v.Bottom - v.Top) / stride_ + 1;
    std::vector<std::int32_t> block(static_cast<std::size_t>(kBlockColumns) * static_cast<std::size_t>(rows));
    for (int first = 0; first < columns && !job.Stopped(); first += kBlockColumns) {
        const int count = std::min(kBlockColumns, columns - first);
        // The isolated context carries the caller's floating-point settings (x87 precision and
        // rounding) to the workers, as the fast engine's does.
        tbb::task_group_context context(tbb::task_group_context::isolated,
                                        tbb::task_group_context::default_traits |
                                            tbb::task_group_context::fp_settings);
        tbb::parallel_for(tbb::blocked_range<int>(0, count, 1), [&](const tbb::blocked_range<int>& range) {
          for (int i = range.begin(); i != range.end() && !job.Stopped(); ++i) {
            const int col = v.Left + (first + i) * stride_;
            const Real x = PlaneX(v, col);
            std::int32_t* out = block.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(rows);
            for (int m = 0; m < rows; ++m) {
                const Real y = PlaneY(v, v.Top + m * stride_);
                out[m] = job.plane == PlaneKind::P ? EscapeCount(job.degree, job.startX, job.startY, x, y, job.limit)
                                                   : EscapeCount(job.degree, x, y, job.cx, job.cy, job.limit);
            }
          }
        }, tbb::simple_partitioner{}, context);
        if (job.Stopped()) {
            return;
        }
        for (int i = 0; i < count; ++i) {
            sink(v.Left + (first + i) * stride_,
                 std::span<const std::int32_t>(block.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(rows),
                                               static_cast<std::size_t>(rows)));
        }
    }
}

}  // namespace vortane
