// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <vector>

#include "ColourChoice.h"
#include "ColourSample.h"
#include "EscapeEngine.h"

namespace vortane {

// An engine that asks another engine for every pixel's colour sample of a smooth or distance
// choice (RunWithSamples) wherever it is asked for counts, and keeps the samples of the last
// job, so that a scan that paints counts can be recoloured from exactly the samples of those
// counts. Extras and samples asked of it directly are asked of the other engine as they are.
class SampleRecorder final : public EscapeEngine {
public:
    SampleRecorder(EscapeEngine& inner, ColourChoice choice) : inner_(inner), choice_(std::move(choice)) {}

    void Run(const EscapeJob& job, const ColumnSink& sink) override;
    void RunWithExtras(const EscapeJob& job, ExtrasKind kind, const ExtrasSink& sink) override;
    void RunWithSamples(const EscapeJob& job, const ColourChoice& choice, std::span<ColourSample> samples,
                        const ColumnSink& sink) override;

    // The sample of window pixel (col, row) of the last job Run was given.
    const ColourSample& At(int col, int row) const;

private:
    EscapeEngine& inner_;
    ColourChoice choice_;
    int left_ = 0;
    int lastRow_ = 0;
    int rows_ = 0;
    std::vector<ColourSample> samples_;  // column by column from the left, each from its bottom row
};

}  // namespace vortane
