// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <string>

#include "DeepDecimal.h"
#include "DeepView.h"
#include "EscapeEngine.h"
#include "PictureDescription.h"

namespace vortane {

// The half-height of square pixels over a proved view: half * spanY / spanX, as a decimal
// with 30 more significant digits than the half-width has (cut, not rounded: the text is the
// picture's half-height from then on, written into its command line).
std::string SquareHalfYText(const deep::DeepDecimal& half, std::int32_t spanX, std::int32_t spanY);

// The exact view of a proved picture: its exact texts (which must read as decimals), its
// size, degree and limit, and the P plane's start value of the explorer (0, 0). Throws
// std::invalid_argument for a text that is not a decimal.
deep::DeepView DeepViewOf(const PictureDescription& picture);

// An engine that hands over the proved counts of one exact view, for jobs of that view's
// picture: the job's columns and rows (and its band of rows) place the counts, its extended
// values are not used. Every count is the exact escape count of the pixel's exact point;
// a pixel no method decides raises deep::UndecidableCount. The extras (RunWithExtras) and
// colour samples (RunWithSamples) come from the exact orbit as deep/BallExtras.h makes them,
// never from a replay of the extended values (which are not the exact orbit's); the samples'
// distances are in pixels of the exact step rounded to the 80-bit format.
//
// With a stride above 1 it is a coarse preview of the same pixels, as SampledEngine gives it:
// only every stride-th column and row from the job's top-left pixel, each column's counts from
// the top row down.
class ProvedEngine final : public EscapeEngine {
public:
    explicit ProvedEngine(deep::DeepView view, int stride = 1) : view_(std::move(view)), stride_(stride) {}
    void Run(const EscapeJob& job, const ColumnSink& sink) override;
    void RunWithExtras(const EscapeJob& job, ExtrasKind kind, const ExtrasSink& sink) override;
    void RunWithSamples(const EscapeJob& job, const ColourChoice& choice, std::span<ColourSample> samples,
                        const ColumnSink& sink) override;

private:
    deep::DeepView view_;
    int stride_ = 1;
};

}  // namespace vortane
