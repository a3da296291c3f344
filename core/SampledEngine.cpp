// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "SampledEngine.h"

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <memory>
#include <thread>
#include <vector>

#include "EscapeLoop.h"

namespace vortane {

SampledEngine::SampledEngine(int stride) : stride_(std::max(stride, 1))
{
}

// The columns are taken in scan order from a ticket by the calling thread and one helper
// thread per further core; each finished column is flagged (release), and the calling thread
// hands over the finished columns from the left (acquire) between its own columns. Plain
// threads joined at the end, rather than a task scheduler, so that every hand-over is an
// ordinary atomic or a join. Every thread takes over the caller's floating-point environment
// (x87 precision and rounding).
void SampledEngine::Run(const EscapeJob& job, const ColumnSink& sink)
{
    const PlaneView& v = job.view;
    if (v.Right < v.Left || v.Bottom < v.Top || job.Stopped()) {
        return;
    }
    const int columns = (v.Right - v.Left) / stride_ + 1;
    const int rows = (v.Bottom - v.Top) / stride_ + 1;
    std::vector<std::int32_t> counts(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    const auto done = std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(columns));
    std::atomic<int> ticket{0};
    std::fenv_t environment;
    std::fegetenv(&environment);

    // Computes the next column not taken yet; false when none is left or the job is stopped.
    const auto computeNext = [&] {
        const int i = ticket.fetch_add(1, std::memory_order_relaxed);
        if (i >= columns || job.Stopped()) {
            return false;
        }
        const Real x = PlaneX(v, v.Left + i * stride_);
        std::int32_t* out = counts.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(rows);
        // The stop flag is looked at before every pixel and every kStopCheckSteps steps of an
        // orbit, so a stop is seen at once whatever the limit. A column cut short is never
        // flagged complete: its missing counts are not guessed, it is not handed over at all.
        for (int m = 0; m < rows; ++m) {
            if (job.Stopped()) {
                return false;
            }
            const Real y = PlaneY(v, v.Top + m * stride_);
            const std::int32_t count =
                job.plane == PlaneKind::P ? EscapeCountUnlessStopped(job.degree, job.startX, job.startY, x, y, job.limit, job.stop)
                                          : EscapeCountUnlessStopped(job.degree, x, y, job.cx, job.cy, job.limit, job.stop);
            if (count == kStoppedCount) {
                return false;
            }
            out[m] = count;
        }
        done[static_cast<std::size_t>(i)].store(true, std::memory_order_release);
        return true;
    };

    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    for (unsigned k = 1; k < cores && static_cast<int>(k) < columns; ++k) {
        helpers.emplace_back([&] {
            std::fesetenv(&environment);
            while (computeNext()) {
            }
        });
    }
    int handed = 0;
    const auto handOver = [&] {
        while (handed < columns && !job.Stopped() && done[static_cast<std::size_t>(handed)].load(std::memory_order_acquire)) {
            sink(v.Left + handed * stride_,
                 std::span<const std::int32_t>(counts.data() + static_cast<std::size_t>(handed) * static_cast<std::size_t>(rows),
                                               static_cast<std::size_t>(rows)));
            ++handed;
        }
    };
    while (computeNext()) {
        handOver();
    }
    for (std::thread& helper : helpers) {
        helper.join();
    }
    handOver();
}

int SampledEngine::SampledColumns(const EscapeJob& job) const
{
    const PlaneView& v = job.view;
    return v.Right < v.Left ? 0 : (v.Right - v.Left) / stride_ + 1;
}

int SampledEngine::SampledRows(const EscapeJob& job) const
{
    const PlaneView& v = job.view;
    return v.Bottom < v.Top ? 0 : (v.Bottom - v.Top) / stride_ + 1;
}

// The sampled rows' plane points are those of Run's counts, top first; each column's extras
// are replayed on the calling thread as it is handed over.
void SampledEngine::RunWithExtras(const EscapeJob& job, ExtrasKind kind, const ExtrasSink& sink)
{
    const PlaneView& v = job.view;
    std::vector<Real> rowY(static_cast<std::size_t>(SampledRows(job)));
    for (std::size_t m = 0; m < rowY.size(); ++m) {
        rowY[m] = PlaneY(v, v.Top + static_cast<int>(m) * stride_);
    }
    std::vector<OrbitExtras> extras;
    Run(job, [&](int col, std::span<const std::int32_t> counts) {
        extras.resize(counts.size());
        ColumnExtras(job.degree, job.plane, PlaneX(v, col), std::span<const Real>(rowY).first(counts.size()), job.startX,
                     job.startY, job.cx, job.cy, counts, job.limit, kind, extras);
        sink(col, counts, extras);
    });
}

void SampledEngine::RunWithSamples(const EscapeJob& job, const ColourChoice& choice, std::span<ColourSample> samples,
                                   const ColumnSink& sink)
{
    const auto rows = static_cast<std::size_t>(SampledRows(job));
    RunWithExtras(job, ExtrasFor(choice),
                  [&](int col, std::span<const std::int32_t> counts, std::span<const OrbitExtras> extras) {
                      const auto i = static_cast<std::size_t>((col - job.view.Left) / stride_);
                      ColourSample* out = samples.data() + i * rows;
                      for (std::size_t m = 0; m < counts.size(); ++m) {
                          out[m] = MakeColourSample(choice, job.degree, counts[m], job.limit, extras[m], job.view.StepX);
                      }
                      sink(col, counts);
                  });
}

}  // namespace vortane
