// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "EscapeEngine.h"

namespace vortane {

// Escape counts of one plane's rectangle, stored row by row from the top row, each row from
// the left column.
struct CountGrid {
    int Left = 0;
    int Top = 0;
    int Columns = 0;
    int Rows = 0;
    std::vector<std::int32_t> Values;

    std::int32_t At(int col, int row) const;
};

// An engine that hands every job to another engine and keeps a copy of the counts it
// delivers, so that the caller sees exactly the counts the canvas was painted from. Extras and
// colour samples are asked of the other engine as they are asked of this one (its own
// parallel replay, not the one-column-at-a-time form), the counts recorded on the way.
class CountRecorder final : public EscapeEngine {
public:
    explicit CountRecorder(EscapeEngine& inner) : inner_(inner) {}

    void Run(const EscapeJob& job, const ColumnSink& sink) override;
    void RunWithExtras(const EscapeJob& job, ExtrasKind kind, const ExtrasSink& sink) override;
    void RunWithSamples(const EscapeJob& job, const ColourChoice& choice, std::span<ColourSample> samples,
                        const ColumnSink& sink) override;

    // The counts of the last job run.
    const CountGrid& Counts() const { return grid_; }
    // Hands the counts of the last job over without copying them; the recorder keeps none.
    CountGrid TakeCounts() { return std::move(grid_); }

private:
    void Start(const EscapeJob& job);
    void Record(int col, std::span<const std::int32_t> counts);

    EscapeEngine& inner_;
    int bottom_ = 0;
    CountGrid grid_;
};

}  // namespace vortane
