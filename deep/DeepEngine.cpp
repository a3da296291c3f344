// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "DeepEngine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include "BallExtras.h"
#include "BallOrbit.h"
#include "EscapeLoop.h"
#include "ExactGeometry.h"
#include "FlintThreadCaches.h"
#include "PerturbationSetup.h"
#include "PerturbedPixel.h"

namespace vortane::deep {

namespace {

// Columns computed together before they are handed over.
constexpr int kColumnsPerBatch = 32;

// These are shared by every TBB task of one run and added to concurrently, hence the atomics. They
// are copied into DeepStats only after the last batch.
struct Counters {
    std::atomic<std::int64_t> byPerturbation{0};
    std::atomic<std::int64_t> byBall{0};
    std::atomic<std::int64_t> perturbationSteps{0};
    std::atomic<std::int64_t> ballSteps{0};
    std::atomic<std::int64_t> rebases{0};
};

}  // namespace

DeepStats RunDeepView(const DeepView& view, const ColumnSink& sink, const DeepRunOptions& options)
{
    if (const auto error = DeepViewError(view)) {
        throw std::invalid_argument(*error);
    }
    // Without a band the whole view is computed, rows 0 to height - 1.
    const int top = options.band ? options.band->top : 0;
    const int bottom = options.band ? options.band->bottom : view.height - 1;
    if (top < 0 || bottom >= view.height || top > bottom) {
        throw std::invalid_argument("the row band must lie within the view");
    }
    const std::atomic<bool>* stop = options.stop;
    // A relaxed load is enough: the flag only asks the run to end, and no data is published
    // through it.
    auto stopped = [stop] { return stop != nullptr && stop->load(std::memory_order_relaxed); };

    const ExactGeometry geometry(view);
    // Extras need both a kind and an extrasSink. A kind without a sink computes none and hands
    // columns to sink.
    const ExtrasKind extrasKind = options.extrasSink ? options.extras : ExtrasKind::None;
    if (extrasKind == ExtrasKind::Derivative && geometry.StepLog2() < kMinDistanceStepLog2) {
        throw std::invalid_argument("the distance colouring needs a pixel step of at least 1e-4898, the finest the "
                                    "80-bit format holds for its estimate");
    }
    // The extras' balls: the same precision for every pixel of the view, whichever method
    // proved its count.
    const long extrasBits = geometry.PixelBits() + 64;
    DeepStats stats;
    ReferenceOrbit ref;
    SeriesSkip skip;
    // The fast path is skipped for ballOnly or for a step below 2^kMinDoubleStepLog2. Every pixel
    // then takes the ball path, and the reference fields of the stats stay 0.
    const bool fast = !options.ballOnly && geometry.StepLog2() >= kMinDoubleStepLog2;
    if (fast) {
        // The reference orbit and the series skip are built once per view and only read by the
        // tasks.
        ref = ViewReference(view, geometry, stop);
        if (options.seriesSkip) {
            skip = ViewSkip(view, geometry, ref, options.faults);
        }
        stats.skippedSteps = skip.steps;
        stats.referenceBits = ref.bits;
        stats.referenceLength = static_cast<std::int32_t>(ref.steps.size());
        // A stop during the reference returns before any column is handed over, with pixels still
        // 0.
        if (ref.stopped) {
            stats.stopped = true;
            return stats;
        }
    }

    const int stride = std::max(options.stride, 1);
    // Example: top 0, bottom 9 and stride 4 give rows 3 (rows 0, 4 and 8) and last 8. A width of
    // 10 gives columns 0, 4 and 8.
    const int rows = (bottom - top) / stride + 1;
    const int last = top + (rows - 1) * stride;  // the lowest row computed
    const int width = (view.width - 1) / stride + 1;
    Counters counters;
    std::vector<std::int32_t> counts;
    std::vector<OrbitExtras> extras;
    for (int first = 0; first < width; first += kColumnsPerBatch) {
        const int columns = std::min(kColumnsPerBatch, width - first);
        // Each column's rows are contiguous, so a span over them can go to the sink directly.
        // Every slot starts as kStoppedCount.
        counts.assign(static_cast<std::size_t>(columns) * rows, kStoppedCount);
        if (extrasKind != ExtrasKind::None) {
            extras.assign(counts.size(), OrbitExtras{});
        }
        tbb::parallel_for(tbb::blocked_range<int>(0, columns * rows), [&](const tbb::blocked_range<int>& range) {
            // The extras' replay leaves FLINT's caches on the worker threads, and nothing frees
            // them when those threads end: each task of a run with extras frees them as it ends,
            // after the task's own numbers are cleared (declared before them).
            const ThreadCachesFreed taskFreed{extrasKind != ExtrasKind::None};
            ExactPoint z0, c;
            for (int p = range.begin(); p != range.end(); ++p) {
                if (stopped()) {
                    return;
                }
                // Example with rows 3: p = 5 is the batch's second column and k = 2, so j = last -
                // 2 * stride, counting up from the band's lowest computed row.
                const int i = (first + p / rows) * stride;
                const int k = p % rows;  // from the bottom row of the band
                const int j = last - k * stride;
                std::int32_t count = kStoppedCount;
                bool decided = false;
                if (fast) {
                    BoundedComplex delta0;
                    BoundedComplex dc;
                    PixelDeltas(view, geometry, i, j, delta0, dc, options.faults);
                    if (skip.steps > 0) {
                        // The series replaces the start offset by its value after skip.steps
                        // steps, so the perturbed orbit starts there.
                        delta0 = SkippedDelta(skip, view, delta0, dc, options.faults);
                    }
                    const PerturbedCount r = PerturbedEscapeCount(ref, view.degree, skip.steps, delta0, dc,
                                                                  view.limit, stop, options.faults);
                    counters.perturbationSteps += r.steps;
                    counters.rebases += r.rebases;
                    // Returning abandons the rest of this range. The stop check after parallel_for
                    // then ends the run without handing this batch over.
                    if (r.outcome == PixelOutcome::Stopped) {
                        return;
                    }
                    // Any other outcome leaves decided false, so the ball path below takes the
                    // pixel.
                    if (r.outcome == PixelOutcome::Counted) {
                        count = r.count;
                        decided = true;
                        ++counters.byPerturbation;
                    }
                }
                // The exact start and parameter are needed by the ball path, and also by the
                // extras even when perturbation proved the count.
                if (!decided || extrasKind != ExtrasKind::None) {
                    geometry.Orbit(i, j, z0, c);
                }
                if (!decided) {
                    std::int64_t steps = 0;
                    // The ball path starts at PixelBits and raises its own precision when a test
                    // is undecided. Its stop signal is kStoppedCount.
                    count = BallEscapeCount(view.degree, z0, c, view.limit, geometry.PixelBits(), stop, &steps);
                    counters.ballSteps += steps;
                    if (count == kStoppedCount) {
                        return;
                    }
                    ++counters.byBall;
                }
                // The extras replay the orbit with the already proved count at extrasBits, so
                // every pixel gets them at one precision. A false return is treated as a stop.
                if (extrasKind != ExtrasKind::None &&
                    !BallOrbitExtras(view.degree, view.plane, z0, c, count, view.limit, extrasKind, extrasBits, stop,
                                     extras[static_cast<std::size_t>(p)])) {
                    return;
                }
                counts[static_cast<std::size_t>(p)] = count;
            }
        });
        // A batch interrupted by a stop may hold unfinished slots, so none of it is handed over.
        if (stopped()) {
            stats.stopped = true;
            break;
        }
        // Columns go to the sink in order on the calling thread, and the stop flag is checked
        // before each one.
        for (int col = 0; col < columns; ++col) {
            if (stopped()) {
                stats.stopped = true;
                break;
            }
            const auto at = static_cast<std::size_t>(col) * rows;
            // The span points into counts, which the next batch overwrites, so the sink must copy
            // whatever it keeps.
            const std::span<const std::int32_t> column(counts.data() + at, static_cast<std::size_t>(rows));
            if (extrasKind != ExtrasKind::None) {
                options.extrasSink((first + col) * stride, column,
                                   std::span<const OrbitExtras>(extras.data() + at, static_cast<std::size_t>(rows)));
            } else {
                // (first + col) * stride is the column's index in the view, not its place in the
                // batch.
                sink((first + col) * stride, column);
            }
            stats.pixels += rows;
        }
        if (stats.stopped) {
            break;
        }
    }
    stats.byPerturbation = counters.byPerturbation;
    stats.byBall = counters.byBall;
    stats.perturbationSteps = counters.perturbationSteps;
    stats.ballSteps = counters.ballSteps;
    stats.rebases = counters.rebases;
    return stats;
}

}  // namespace vortane::deep
