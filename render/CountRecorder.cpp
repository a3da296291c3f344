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

void CountRecorder::Start(const EscapeJob& job)
{
    grid_ = CountGrid{job.view.Left, job.FirstRow(), job.Columns(), job.Rows(), {}};
    grid_.Values.assign(static_cast<std::size_t>(grid_.Columns) * static_cast<std::size_t>(grid_.Rows), 0);
    bottom_ = job.LastRow();
}

void CountRecorder::Record(int col, std::span<const std::int32_t> counts)
{
    for (std::size_t k = 0; k < counts.size() && k < static_cast<std::size_t>(grid_.Rows); ++k) {
        const int row = bottom_ - static_cast<int>(k);
        const auto index = static_cast<std::size_t>(row - grid_.Top) * static_cast<std::size_t>(grid_.Columns) +
                           static_cast<std::size_t>(col - grid_.Left);
        grid_.Values[index] = counts[k];
    }
}

void CountRecorder::Run(const EscapeJob& job, const ColumnSink& sink)
{
    Start(job);
    inner_.Run(job, [&](int col, std::span<const std::int32_t> counts) {
        Record(col, counts);
        sink(col, counts);
    });
}

void CountRecorder::RunWithExtras(const EscapeJob& job, ExtrasKind kind, const ExtrasSink& sink)
{
    Start(job);
    inner_.RunWithExtras(job, kind,
                         [&](int col, std::span<const std::int32_t> counts, std::span<const OrbitExtras> extras) {
                             Record(col, counts);
                             sink(col, counts, extras);
                         });
}

void CountRecorder::RunWithSamples(const EscapeJob& job, const ColourChoice& choice, std::span<ColourSample> samples,
                                   const ColumnSink& sink)
{
    Start(job);
    inner_.RunWithSamples(job, choice, samples, [&](int col, std::span<const std::int32_t> counts) {
        Record(col, counts);
        sink(col, counts);
    });
}

}  // namespace vortane
