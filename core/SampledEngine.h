// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include "EscapeEngine.h"

namespace vortane {

// Computes only every `stride`-th pixel of a job's view, each exactly as the whole view has
// it: the columns Left, Left + stride, ... up to Right, and in each the rows Top, Top + stride,
// ... up to Bottom (a row band, if any, is ignored). Each count is that of the pixel's own
// plane point (PlaneX of its column, PlaneY of its row) with the plain escape loop, so a
// sample equals the whole picture's pixel at its place. Columns are computed on every core and
// handed over in order from the left, on the calling thread; `counts[m]` is the count of row Top + m * stride
// (top first, unlike the engines' bottom-first columns). The stop flag is looked at before
// every pixel and every few thousand steps of an orbit; no column is handed over once it has
// been seen, and a column it cut short never is.
//
// The extras and the colour samples are those of the sampled pixels, in the order of Run's
// columns: extras[m] belongs to counts[m]; the sample of counts[m] of the i-th sampled column
// (window column Left + i * stride) is samples[i * SampledRows(job) + m], which needs
// SampledColumns(job) * SampledRows(job) entries.
class SampledEngine final : public EscapeEngine {
public:
    explicit SampledEngine(int stride);
    void Run(const EscapeJob& job, const ColumnSink& sink) override;
    void RunWithExtras(const EscapeJob& job, ExtrasKind kind, const ExtrasSink& sink) override;
    void RunWithSamples(const EscapeJob& job, const ColourChoice& choice, std::span<ColourSample> samples,
                        const ColumnSink& sink) override;

    int SampledColumns(const EscapeJob& job) const;
    int SampledRows(const EscapeJob& job) const;

private:
    int stride_;
};

}  // namespace vortane
