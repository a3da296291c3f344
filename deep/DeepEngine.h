// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "DeepErrors.h"
#include "DeepFaults.h"
#include "DeepView.h"
#include "EscapeEngine.h"

namespace vortane::deep {

// The smallest pixel step (as a power of two) for which the pixel differences are taken in
// hardware doubles; a view with a finer grid is computed by the ball path alone.
inline constexpr long kMinDoubleStepLog2 = -1015;

struct DeepRunOptions {
    // Rows j (from the top) of the view to compute, top <= bottom; the whole view without.
    std::optional<EscapeJob::RowBand> band;
    // Checked between pixels and every kStopCheckSteps steps of an orbit; once seen set, no
    // further column is handed over.
    const std::atomic<bool>* stop = nullptr;
    // Every stride-th column and row only, from the left and from the band's top (a coarse
    // preview of the same pixels): the sink gets each computed column by its own index, its
    // counts from the lowest computed row of the band up, stride rows apart.
    int stride = 1;
    // Compute every pixel by the ball path alone (the check of the fast path).
    bool ballOnly = false;
    // Skip the first steps of every pixel by the series of the reference (on by default).
    bool seriesSkip = true;
    // The extras of every pixel (BallExtras.h: the same values whichever method proved the
    // count): with a kind other than None and an extrasSink, each column goes to extrasSink
    // with its counts and extras in place of sink. Nothing is computed without.
    ExtrasKind extras = ExtrasKind::None;
    ExtrasSink extrasSink;
    // Test-only faults in the perturbation's bound.
    DeepFaults faults;
};

// How the pixels of a run were decided.
struct DeepStats {
    std::int64_t pixels = 0;            // counts handed over
    std::int64_t byPerturbation = 0;    // decided by the perturbation's bound
    std::int64_t byBall = 0;            // decided by the ball path (undecided by perturbation, or no fast path)
    std::int64_t perturbationSteps = 0; // pixel steps taken in doubles
    std::int64_t ballSteps = 0;         // pixel steps taken in balls
    std::int64_t rebases = 0;
    std::int32_t skippedSteps = 0;      // steps every perturbed pixel skipped by the series
    long referenceBits = 0;             // 0 when no reference orbit was used
    std::int32_t referenceLength = 0;   // steps of the reference orbit kept
    bool stopped = false;
};

// Computes the proved counts of a view (or of a band of its rows) on all cores and hands
// them over column by column from the left, each column's counts from the bottom row of the
// band up, on the calling thread: sink(i, counts) with counts[k] the count of row
// (last row - k). Every count is the exact escape count of the pixel's exact point. Throws
// std::invalid_argument for a view DeepViewError refuses, and UndecidableCount when a pixel
// cannot be decided by any method (never a guessed count). The distance extras are refused
// (std::invalid_argument) for a pixel step below 2^kMinDistanceStepLog2.
DeepStats RunDeepView(const DeepView& view, const ColumnSink& sink, const DeepRunOptions& options = {});

}  // namespace vortane::deep
