// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "CountRecorder.h"

#include <cstddef>

namespace vortane {

std::int32_t CountGrid::At(int col, int row) const
{
    const auto index = static_cast<std::size_t>(row - Top) * static_cast<std::size_t>(Columns) +
                       static_cast<std::size_t>(col - Left);
    return Values.at(index);
}

void CountRecorder::Run(const EscapeJob& job, const ColumnSink& sink)
{
    grid_ = CountGrid{job.view.Left, job.FirstRow(), job.Columns(), job.Rows(), {}};
    grid_.Values.assign(static_cast<std::size_t>(grid_.Columns) * static_cast<std::size_t>(grid_.Rows), 0);
    const int bottom = job.LastRow();
    inner_.Run(job, [&](int col, std::span<const std::int32_t> counts) {
        for (std::size_t k = 0; k < counts.size() && k < static_cast<std::size_t>(grid_.Rows); ++k) {
            const int row = bottom - static_cast<int>(k);
            const auto index = static_cast<std::size_t>(row - grid_.Top) * static_cast<std::size_t>(grid_.Columns) +
                               static_cast<std::size_t>(col - grid_.Left);
            grid_.Values[index] = counts[k];
        }
        sink(col, counts);
    });
}

}  // namespace vortane
