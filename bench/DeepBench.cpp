// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The proved deep engine beside the x87 reference engine: the cost of one pixel step of each,
// on boundary views near the Misiurewicz point c = i, and the ball path's step for scale.
// Every benchmark reports ns_per_step (wall time per pixel step taken) and the share of pixels
// the perturbation decided.

#include <benchmark/benchmark.h>

#include <numeric>
#include <string>

#include <tbb/global_control.h>

#include "DeepEngine.h"
#include "EscapeEngine.h"
#include "ExplorerState.h"

namespace vortane {
namespace {

deep::DeepDecimal Dec(const std::string& text)
{
    return *deep::ReadDeepDecimal(text).value;
}

deep::DeepView View(const std::string& cx, const std::string& cy, const std::string& half, int w, int h,
                    std::int32_t limit)
{
    deep::DeepView v;
    v.plane = PlaneKind::P;
    v.degree = 2;
    v.centreX = Dec(cx);
    v.centreY = Dec(cy);
    v.halfX = Dec(half);
    // Square pixels.
    v.halfY = Dec(half);
    v.width = w;
    v.height = h;
    v.limit = limit;
    return v;
}

// Slightly off c = i, so that the reference pixel is not the preperiodic point itself.
const char* kCx = "1.23e-300";
const char* kCy = "1";

void RunDeep(benchmark::State& state, const deep::DeepView& view, bool ballOnly, int threads, bool skip = true)
{
    std::unique_ptr<tbb::global_control> limit;
    if (threads > 0) {
        limit = std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, threads);
    }
    deep::DeepRunOptions options;
    options.ballOnly = ballOnly;
    options.seriesSkip = skip;
    deep::DeepStats stats;
    for (auto _ : state) {
        stats = deep::RunDeepView(view, [](int, std::span<const std::int32_t> c) { benchmark::DoNotOptimize(c.data()); },
                                  options);
    }
    const double steps = static_cast<double>(stats.perturbationSteps + stats.ballSteps);
    state.counters["ns_per_step"] =
        benchmark::Counter(steps * static_cast<double>(state.iterations()) * 1e-9, benchmark::Counter::kIsRate |
                                                                                        benchmark::Counter::kInvert);
    state.counters["steps"] = steps;
    state.counters["by_perturbation"] = static_cast<double>(stats.byPerturbation);
    state.counters["by_ball"] = static_cast<double>(stats.byBall);
    state.counters["reference_bits"] = static_cast<double>(stats.referenceBits);
    state.counters["skipped"] = static_cast<double>(stats.skippedSteps);
}

// The x87 reference engine on the deepest view near c = i that 80 bits resolve at this size.
void X87Step(benchmark::State& state)
{
    EscapeJob job;
    job.plane = PlaneKind::P;
    job.degree = 2;
    job.view.Right = 159;
    job.view.Bottom = 89;
    job.view.Xc = 1.23e-15L;
    job.view.Yc = 1;
    job.view.HalfX = 1e-15L;
    job.view.HalfY = 1e-15L;
    DeriveView(job.view);
    job.limit = 5000;
    ReferenceEngine engine;
    double steps = 0;
    for (auto _ : state) {
        steps = 0;
        engine.Run(job, [&](int, std::span<const std::int32_t> c) {
            steps += std::accumulate(c.begin(), c.end(), 0.0);
        });
    }
    state.counters["ns_per_step"] = benchmark::Counter(steps * static_cast<double>(state.iterations()) * 1e-9,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["steps"] = steps;
}
BENCHMARK(X87Step)->Unit(benchmark::kMillisecond);

void DeepStepOneThread(benchmark::State& state)
{
    RunDeep(state, View("1.23e-15", kCy, "1e-15", 160, 90, 5000), false, 1);
}
BENCHMARK(DeepStepOneThread)->Unit(benchmark::kMillisecond);

void Deep1e100OneThread(benchmark::State& state)
{
    RunDeep(state, View("1.23e-100", kCy, "1e-100", 160, 90, 5000), false, 1);
}
BENCHMARK(Deep1e100OneThread)->Unit(benchmark::kMillisecond);

void Deep1e300OneThread(benchmark::State& state)
{
    RunDeep(state, View(kCx, kCy, "1e-300", 160, 90, 5000), false, 1);
}
BENCHMARK(Deep1e300OneThread)->Unit(benchmark::kMillisecond);

// A run of a few pixels, where the fixed costs of a run (the exact geometry, the reference
// orbit and its series) weigh most.
void Deep1e300TinyOneThread(benchmark::State& state)
{
    RunDeep(state, View(kCx, kCy, "1e-300", 8, 6, 5000), false, 1);
}
BENCHMARK(Deep1e300TinyOneThread)->Unit(benchmark::kMillisecond);

void Deep1e300AllCores640x360(benchmark::State& state)
{
    RunDeep(state, View(kCx, kCy, "1e-300", 640, 360, 10000), false, 0);
}
BENCHMARK(Deep1e300AllCores640x360)->Unit(benchmark::kMillisecond)->Iterations(1);

void Deep1e30AllCores640x360(benchmark::State& state)
{
    RunDeep(state, View("1.23e-30", kCy, "1e-30", 640, 360, 10000), false, 0);
}
BENCHMARK(Deep1e30AllCores640x360)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same view with and without the series skip: the steps the pixels take in doubles.
void Skip1e100AllCores1280x720(benchmark::State& state)
{
    RunDeep(state, View("1.23e-100", kCy, "1e-100", 1280, 720, 50000), false, 0, true);
}
BENCHMARK(Skip1e100AllCores1280x720)->Unit(benchmark::kMillisecond)->Iterations(1);

void NoSkip1e100AllCores1280x720(benchmark::State& state)
{
    RunDeep(state, View("1.23e-100", kCy, "1e-100", 1280, 720, 50000), false, 0, false);
}
BENCHMARK(NoSkip1e100AllCores1280x720)->Unit(benchmark::kMillisecond)->Iterations(1);

// The ball path alone (one multiple-precision orbit per pixel), for scale.
void Ball1e30OneThread(benchmark::State& state)
{
    RunDeep(state, View("1.23e-30", kCy, "1e-30", 40, 24, 5000), true, 1);
}
BENCHMARK(Ball1e30OneThread)->Unit(benchmark::kMillisecond)->Iterations(1);

void Ball1e300OneThread(benchmark::State& state)
{
    RunDeep(state, View(kCx, kCy, "1e-300", 40, 24, 5000), true, 1);
}
BENCHMARK(Ball1e300OneThread)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vortane

BENCHMARK_MAIN();
