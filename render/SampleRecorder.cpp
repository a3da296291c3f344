// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "SampleRecorder.h"

#include <cstddef>

namespace vortane {

void SampleRecorder::Run(const EscapeJob& job, const ColumnSink& sink)
{
    left_ = job.view.Left;
    lastRow_ = job.LastRow();
    rows_ = job.Rows();
    samples_.assign(static_cast<std::size_t>(job.Columns()) * static_cast<std::size_t>(rows_), ColourSample{});
    inner_.RunWithSamples(job, choice_, samples_, sink);
}

void SampleRecorder::RunWithExtras(const EscapeJob& job, ExtrasKind kind, const ExtrasSink& sink)
{
    inner_.RunWithExtras(job, kind, sink);
}

void SampleRecorder::RunWithSamples(const EscapeJob& job, const ColourChoice& choice, std::span<ColourSample> samples,
                                    const ColumnSink& sink)
{
    inner_.RunWithSamples(job, choice, samples, sink);
}

const ColourSample& SampleRecorder::At(int col, int row) const
{
    return samples_.at(static_cast<std::size_t>(col - left_) * static_cast<std::size_t>(rows_) +
                       static_cast<std::size_t>(lastRow_ - row));
}

}  // namespace vortane
