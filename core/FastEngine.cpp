// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "FastEngine.h"

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_group.h>

#include "EscapeKernel.h"

namespace vortane {

namespace {

// The plane points of a job: x of every column, y of every row (bottom row first).
struct PlaneGrid {
    std::vector<Real> colX;
    std::vector<Real> rowY;
};

PlaneGrid MakeGrid(const EscapeJob& job)
{
    const PlaneView& v = job.view;
    PlaneGrid grid;
    grid.colX.resize(static_cast<std::size_t>(job.Columns()));
    grid.rowY.resize(static_cast<std::size_t>(job.Rows()));
    for (std::size_t c = 0; c < grid.colX.size(); ++c) {
        grid.colX[c] = PlaneX(v, v.Left + static_cast<std::int32_t>(c));
    }
    for (std::size_t k = 0; k < grid.rowY.size(); ++k) {
        grid.rowY[k] = PlaneY(v, job.LastRow() - static_cast<std::int32_t>(k));
    }
    return grid;
}

// The mean count of a column's escaped pixels (0 when none escaped), and the mean from which
// the fast engine carries the derivative while counting rather than replaying the orbits.
double MeanEscapedCount(std::span<const std::int32_t> counts, std::int32_t limit)
{
    std::int64_t sum = 0;
    std::int64_t escaped = 0;
    for (const std::int32_t n : counts) {
        if (n >= 0 && n < limit) {
            sum += n;
            ++escaped;
        }
    }
    return escaped > 0 ? static_cast<double>(sum) / static_cast<double>(escaped) : 0;
}

constexpr double kLateEscape = 256;

// One run: the counts of every column, which columns are complete, and how far the caller
// has handed them over.
class ColumnRun {
public:
    // With an extras sink, the columns go there with their extras of `extrasKind`; with a
    // choice, each worker writes its column's samples into `samples` (the extras then live in
    // a buffer of one column per worker thread only) and the columns go to `sink`.
    ColumnRun(const EscapeJob& job, const ColumnSink& sink, bool proveBounded, bool trapCycles,
              ExtrasKind extrasKind = ExtrasKind::None, const ExtrasSink* extrasSink = nullptr,
              const ColourChoice* choice = nullptr, ColourSample* samples = nullptr)
        : job_(job), sink_(sink), extrasKind_(extrasKind), extrasSink_(extrasSink), choice_(choice), samples_(samples), proveBounded_(proveBounded), trapCycles_(trapCycles), grid_(MakeGrid(job)), cols_(job.Columns()), rows_(job.Rows()),
          counts_(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_)),
          extras_(extrasSink != nullptr ? counts_.size() : 0), complete_(static_cast<std::size_t>(cols_)), caller_(std::this_thread::get_id())
    {
    }

    void Run()
    {
        // Grain of one column and the simple partitioner: every column is a task of its own,
        // and work stealing balances columns whose costs differ a thousandfold. Each task takes
        // the next column in scan order from a ticket, so columns complete roughly from the left
        // and the caller can hand them over while the rest are computing. The isolated context
        // carries the caller's floating-point settings (x87 precision and rounding) to the workers.
        tbb::task_group_context context(tbb::task_group_context::isolated,
                                        tbb::task_group_context::default_traits |
                                            tbb::task_group_context::fp_settings);
        tbb::parallel_for(
            tbb::blocked_range<int>(0, cols_, 1),
            [this](const tbb::blocked_range<int>& tasks) {
                for (int t = tasks.begin(); t != tasks.end(); ++t) {
                    if (job_.Stopped()) {
                        return;
                    }
                    ComputeColumn(nextColumn_.fetch_add(1, std::memory_order_relaxed));
                    if (std::this_thread::get_id() == caller_) {
                        HandOverComplete();
                    }
                }
            },
            tbb::simple_partitioner{}, context);
        HandOverComplete();
    }

    std::int64_t StepsTaken() const { return stepsTaken_.load(std::memory_order_relaxed); }

private:
    void ComputeColumn(int c)
    {
        ColumnOrbits in;
        in.colX = grid_.colX[static_cast<std::size_t>(c)];
        in.rowY = grid_.rowY.data();
        in.rows = rows_;
        in.startX = job_.startX;
        in.startY = job_.startY;
        in.cx = job_.cx;
        in.cy = job_.cy;
        in.limit = job_.limit;
        in.proveBounded = proveBounded_;
        in.trapCycles = trapCycles_;
        std::int64_t taken = 0;
        in.stepsTaken = &taken;
        in.stop = job_.stop;
        // The extras start from the escape states the counting keeps (with the derivative it
        // carried, for the distance estimate). Carrying the derivative pays where orbits escape
        // late; where they escape within a few dozen steps, counting in the pair step and
        // replaying the escaped orbits with the derivative costs less. Each worker chooses by the
        // mean escaped count of the column it computed last: the same extras either way.
        thread_local std::vector<Real> escapeX;
        thread_local std::vector<Real> escapeY;
        thread_local std::vector<std::int32_t> escapePast;
        thread_local std::vector<Real> escapeDx;
        thread_local std::vector<Real> escapeDy;
        thread_local bool lastColumnEscapedLate = true;
        const bool carryDerivatives = extrasKind_ == ExtrasKind::Derivative && lastColumnEscapedLate;
        const bool keepEscapes = extrasKind_ == ExtrasKind::Final || carryDerivatives;
        const bool keepDerivatives = carryDerivatives;
        if (keepEscapes) {
            escapeX.resize(static_cast<std::size_t>(rows_));
            escapeY.resize(static_cast<std::size_t>(rows_));
            in.escapeX = escapeX.data();
            in.escapeY = escapeY.data();
            if (!keepDerivatives) {
                escapePast.resize(static_cast<std::size_t>(rows_));
                in.escapePast = escapePast.data();
            }
        }
        if (keepDerivatives) {
            escapeDx.resize(static_cast<std::size_t>(rows_));
            escapeDy.resize(static_cast<std::size_t>(rows_));
            in.escapeDx = escapeDx.data();
            in.escapeDy = escapeDy.data();
        }
        EscapeColumn(job_.degree, job_.plane, in, ColumnCounts(c));
        stepsTaken_.fetch_add(taken, std::memory_order_relaxed);
        if (extrasKind_ == ExtrasKind::Derivative) {
            lastColumnEscapedLate = MeanEscapedCount(ColumnSpan(c), job_.limit) >= kLateEscape;
        }
        if (job_.Stopped()) {
            return;  // possibly cut short: never complete
        }
        const auto extrasOf = [&](std::span<OrbitExtras> out) {
            if (keepEscapes) {
                ColumnFinalValuesFromEscapes(job_.degree, job_.plane, in.colX, grid_.rowY, job_.startX, job_.startY,
                                             job_.cx, job_.cy, ColumnSpan(c), job_.limit, escapeX.data(),
                                             escapeY.data(), out, keepDerivatives ? escapeDx.data() : nullptr,
                                             keepDerivatives ? escapeDy.data() : nullptr,
                                             keepDerivatives ? nullptr : escapePast.data());
            } else {
                ColumnExtras(job_.degree, job_.plane, in.colX, grid_.rowY, job_.startX, job_.startY, job_.cx,
                             job_.cy, ColumnSpan(c), job_.limit, extrasKind_, out);
            }
        };
        if (extrasSink_ != nullptr) {
            extrasOf(ColumnExtrasSpan(c));
        } else if (samples_ != nullptr && extrasKind_ == ExtrasKind::Final) {
            // The smooth colouring without shading: the final values are completed in the kept
            // states themselves, and the samples made from there.
            CompleteFinalValuesInPlace(job_.degree, job_.plane, in.colX, grid_.rowY, job_.startX, job_.startY,
                                       job_.cx, job_.cy, ColumnSpan(c), job_.limit, escapeX.data(), escapeY.data(),
                                       escapePast.data());
            MakeSmoothSamples(job_.degree, ColumnSpan(c), job_.limit, escapeX.data(), escapeY.data(),
                              escapePast.data(), ColumnSamples(c));
        } else if (samples_ != nullptr) {
            thread_local std::vector<OrbitExtras> extras;
            extras.resize(static_cast<std::size_t>(rows_));
            extrasOf(extras);
            MakeColourSamples(*choice_, job_.degree, ColumnSpan(c), job_.limit, extras, job_.view.StepX,
                              ColumnSamples(c));
        }
        complete_[static_cast<std::size_t>(c)].store(true, std::memory_order_release);
    }

    // On the calling thread only: gives the sink every complete column that follows the ones
    // already handed over, stopping at the first column still being computed; nothing once
    // the job is stopped.
    void HandOverComplete()
    {
        while (handedOver_ < cols_ && !job_.Stopped() && complete_[static_cast<std::size_t>(handedOver_)].load(std::memory_order_acquire)) {
            const int c = handedOver_++;
            if (extrasSink_ != nullptr) {
                (*extrasSink_)(job_.view.Left + c, ColumnSpan(c), ColumnExtrasSpan(c));
            } else {
                sink_(job_.view.Left + c, ColumnSpan(c));
            }
        }
    }

    std::span<const std::int32_t> ColumnSpan(int c)
    {
        return std::span<const std::int32_t>(ColumnCounts(c), static_cast<std::size_t>(rows_));
    }
    std::span<OrbitExtras> ColumnExtrasSpan(int c)
    {
        return std::span<OrbitExtras>(extras_.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_),
                                      static_cast<std::size_t>(rows_));
    }

    std::span<ColourSample> ColumnSamples(int c)
    {
        return std::span<ColourSample>(samples_ + static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_),
                                       static_cast<std::size_t>(rows_));
    }

    std::int32_t* ColumnCounts(int c) { return counts_.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(rows_); }

    const EscapeJob& job_;
    const ColumnSink& sink_;
    const ExtrasKind extrasKind_;
    const ExtrasSink* extrasSink_;  // when given, takes the columns instead of sink_
    const ColourChoice* choice_;
    ColourSample* samples_;  // the caller's store, when samples are wanted
    const bool proveBounded_;
    const bool trapCycles_;
    const PlaneGrid grid_;
    const int cols_;
    const int rows_;
    std::vector<std::int32_t> counts_;
    std::vector<OrbitExtras> extras_;
    std::vector<std::atomic<bool>> complete_;
    std::atomic<int> nextColumn_{0};
    std::atomic<std::int64_t> stepsTaken_{0};
    int handedOver_ = 0;  // touched by the calling thread only
    const std::thread::id caller_;
};

}  // namespace

void FastEngine::Run(const EscapeJob& job, const ColumnSink& sink)
{
    stepsTaken_ = 0;
    if (job.Columns() == 0) {
        return;
    }
    ColumnRun run(job, sink, proveBounded_, trapCycles_);
    run.Run();
    stepsTaken_ = run.StepsTaken();
}

}  // namespace vortane

namespace vortane {

void FastEngine::RunWithExtras(const EscapeJob& job, ExtrasKind kind, const ExtrasSink& sink)
{
    stepsTaken_ = 0;
    if (job.Columns() == 0) {
        return;
    }
    const ColumnSink none;
    ColumnRun run(job, none, proveBounded_, trapCycles_, kind, &sink);
    run.Run();
    stepsTaken_ = run.StepsTaken();
}

}  // namespace vortane

namespace vortane {

void FastEngine::RunWithSamples(const EscapeJob& job, const ColourChoice& choice, std::span<ColourSample> samples,
                                const ColumnSink& sink)
{
    stepsTaken_ = 0;
    if (job.Columns() == 0) {
        return;
    }
    ColumnRun run(job, sink, proveBounded_, trapCycles_, ExtrasFor(choice), nullptr, &choice, samples.data());
    run.Run();
    stepsTaken_ = run.StepsTaken();
}

}  // namespace vortane
