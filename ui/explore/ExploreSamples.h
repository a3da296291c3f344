// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QImage>
#include <memory>
#include <span>
#include <vector>

#include "ColourMap.h"
#include "ColourSample.h"
#include "EscapeEngine.h"
#include "ExploreView.h"

namespace vortane {

// The colour samples of one draw, written by its worker thread, column by column, before
// the column's counts are handed over (so the window's thread may read a column's samples
// once it has its counts). Each draw has its own store: a cancelled draw's worker writes only
// into its own.
using SampleStore = std::shared_ptr<std::vector<ColourSample>>;

// An engine that runs `inner` with every pixel's colour sample for `choice` written into
// the store as it goes (inner's RunWithSamples): for stride 1 (the full picture) Columns() x
// Rows() samples, each column bottom first as the counts come; for stride k > 1 (the preview,
// `inner` a SampledEngine of that stride) those of the sampled pixels, sample m of sampled
// column i at i * PreviewRows + m.
class SamplesEngine final : public EscapeEngine {
public:
    SamplesEngine(std::unique_ptr<EscapeEngine> inner, const ColourChoice& choice, SampleStore store, int stride);
    void Run(const EscapeJob& job, const ColumnSink& sink) override;

    // The preview's rows for a job of `rows` rows at `stride`.
    static int PreviewRows(int rows, int stride) { return (rows + stride - 1) / stride; }

private:
    std::unique_ptr<EscapeEngine> inner_;
    ColourChoice choice_;
    SampleStore store_;
    int stride_;
};

// Whether samples made for the choice `made` hold what colouring by `wanted` needs: the
// count for the palette and the log bands, the smooth value for smooth, the distance for
// the distance colouring and for shading.
bool SamplesServe(const ColourChoice& made, const ColourChoice& wanted);

// The colour of every pixel of `picture` from the full picture's samples (column by column
// from the left, each column bottom first) by `map` for the place (plane, limit, colour
// offset and channels for the palette and the log bands).
void ColourFromSamples(QImage& picture, std::span<const ColourSample> samples, const ColourMap& map,
                       const ExplorePlace& place);

// The gradient a choice names (a built-in one or a gradient file), or the "sky" gradient when
// it cannot be found (the window checks the name when it is chosen).
Gradient GradientOfChoice(const ColourChoice& choice);

}  // namespace vortane
