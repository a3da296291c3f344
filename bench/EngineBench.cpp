// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// Escape engines side by side: for each plane the reference engine runs first, then the fast
// engine on all cores without proofs of boundedness, with proofs but without traps around
// nearly neutral cycles, and with both, then (for some planes) the fast
// engine on one thread. Every benchmark reports escape steps per second (the sum of the counts,
// which is the number of steps the reference loop takes, per second of wall time); the fast
// ones also report their speedup over the reference run of the same plane in the same process
// and the steps they really took (deterministic, unlike the times).

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

#include <tbb/global_control.h>

#include "EscapeEngine.h"
#include "ExplorerState.h"
#include "FastEngine.h"

namespace vortane {
namespace {

// The points and sizes the measured table in bench/README.md names.
constexpr Real kDeepX = -0.743643887037151L;
constexpr Real kDeepY = 0.131825904205330L;
constexpr Real kDeepHalf = 1e-9L;
constexpr Real kInsideCx = -0.123L, kInsideCy = 0.745L;
constexpr Real kOutsideCx = 0.3L, kOutsideCy = 0.5L;

struct Plane {
    std::string name;
    EscapeJob job;
    bool oneThreadToo;    // also measure the fast engine on a single thread
    bool referenceOnce;   // the reference takes seconds per run: a single run
    bool slow = false;    // a minute for the reference and seconds for the fast engine: no
                          // reference run, and every fast run once
};

EscapeJob WindowJob(PlaneKind plane, int degree, Real xc, Real yc, Real half, std::int32_t limit)
{
    ExplorerState s;
    InitExplorerState(s);
    EscapeJob job;
    job.plane = plane;
    job.degree = degree;
    job.view = plane == PlaneKind::P ? s.PView : s.ZView;
    job.view.Xc = xc;
    job.view.Yc = yc;
    job.view.HalfX = half;
    job.view.HalfY = half;
    DeriveView(job.view);
    job.limit = limit;
    return job;
}

EscapeJob JuliaJob(Real cx, Real cy, std::int32_t limit)
{
    EscapeJob job = WindowJob(PlaneKind::Z, 2, 0, 0, 2, limit);
    job.cx = cx;
    job.cy = cy;
    return job;
}

std::vector<Plane> Planes()
{
    return {
        {"DefaultP/100", WindowJob(PlaneKind::P, 2, -0.75L, 0, 1.5L, 100), false, false},
        {"DefaultP/1000", WindowJob(PlaneKind::P, 2, -0.75L, 0, 1.5L, 1000), false, false},
        {"DefaultP/10000", WindowJob(PlaneKind::P, 2, -0.75L, 0, 1.5L, 10000), true, true},
        {"DefaultP/100000", WindowJob(PlaneKind::P, 2, -0.75L, 0, 1.5L, 100000), true, true},
        {"Degree6P/10000", WindowJob(PlaneKind::P, 6, 0, 0, 1.5L, 10000), false, true},
        {"DeepP/10000", WindowJob(PlaneKind::P, 2, kDeepX, kDeepY, kDeepHalf, 10000), true, true},
        {"ZInside/10000", JuliaJob(kInsideCx, kInsideCy, 10000), false, false},
        {"ZInside/100000", JuliaJob(kInsideCx, kInsideCy, 100000), false, true},
        {"ZOutside/10000", JuliaJob(kOutsideCx, kOutsideCy, 10000), true, false},
        // Where orbits settle on nearly neutral cycles: beside the root of the period-2 bulb,
        // and a Julia plane of a parameter just inside the main component there.
        {"RootP1e-3/100000", WindowJob(PlaneKind::P, 2, -0.75L, 0, 1e-3L, 100000), false, true, true},
        {"RootP1e-6/100000", WindowJob(PlaneKind::P, 2, -0.75L, 0, 1e-6L, 100000), false, true, true},
        {"ZRoot/100000", JuliaJob(-0.7499L, 0, 100000), false, true, true},
    };
}

// Seconds per run of the reference engine, by plane, from this process.
std::map<std::string, double>& ReferenceSeconds()
{
    static std::map<std::string, double> seconds;
    return seconds;
}

// Runs the engine once and returns the sum of the counts.
std::int64_t RunOnce(EscapeEngine& engine, const EscapeJob& job)
{
    std::int64_t steps = 0;
    engine.Run(job, [&steps](int, std::span<const std::int32_t> counts) {
        for (const std::int32_t c : counts) {
            steps += c;
        }
    });
    return steps;
}

// Times the runs itself (wall clock) so that the speedup can be formed from the same numbers
// the report shows.
double TimeRuns(benchmark::State& state, EscapeEngine& engine, const EscapeJob& job)
{
    double seconds = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        steps += RunOnce(engine, job);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    return seconds / static_cast<double>(state.iterations());
}

void ReportSpeedup(benchmark::State& state, const std::string& plane, double secondsPerRun)
{
    const auto it = ReferenceSeconds().find(plane);
    if (it != ReferenceSeconds().end() && secondsPerRun > 0) {
        state.counters["speedup"] = it->second / secondsPerRun;
    }
}

void BenchReference(benchmark::State& state, const Plane& plane)
{
    ReferenceEngine engine;
    ReferenceSeconds()[plane.name] = TimeRuns(state, engine, plane.job);
}

void BenchFastEngine(benchmark::State& state, const Plane& plane, bool proveBounded, bool trapCycles = true)
{
    FastEngine engine(proveBounded, trapCycles);
    ReportSpeedup(state, plane.name, TimeRuns(state, engine, plane.job));
    state.counters["steps_taken"] = static_cast<double>(engine.StepsTaken());
}

void BenchFast(benchmark::State& state, const Plane& plane) { BenchFastEngine(state, plane, true); }

void BenchFastWithoutProofs(benchmark::State& state, const Plane& plane) { BenchFastEngine(state, plane, false); }

void BenchFastWithoutTraps(benchmark::State& state, const Plane& plane) { BenchFastEngine(state, plane, true, false); }

void BenchFastOneThread(benchmark::State& state, const Plane& plane)
{
    const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
    BenchFastEngine(state, plane, true);
}

void BenchFastOneThreadWithoutProofs(benchmark::State& state, const Plane& plane)
{
    const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
    BenchFastEngine(state, plane, false);
}

const int kRegistered = [] {
    for (const Plane& plane : Planes()) {
        if (!plane.slow) {
            auto* reference = benchmark::RegisterBenchmark(("Reference/" + plane.name).c_str(), BenchReference, plane)
                                  ->UseRealTime()
                                  ->Unit(benchmark::kMillisecond);
            if (plane.referenceOnce) {
                reference->Iterations(1);
            }
            benchmark::RegisterBenchmark(("FastWithoutProofs/" + plane.name).c_str(), BenchFastWithoutProofs, plane)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
        auto* withoutTraps =
            benchmark::RegisterBenchmark(("FastWithoutTraps/" + plane.name).c_str(), BenchFastWithoutTraps, plane)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        auto* fast = benchmark::RegisterBenchmark(("Fast/" + plane.name).c_str(), BenchFast, plane)
                         ->UseRealTime()
                         ->Unit(benchmark::kMillisecond);
        if (plane.slow) {
            withoutTraps->Iterations(1);
            fast->Iterations(1);
        }
        if (plane.oneThreadToo) {
            benchmark::RegisterBenchmark(("FastOneThreadWithoutProofs/" + plane.name).c_str(),
                                         BenchFastOneThreadWithoutProofs, plane)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("FastOneThread/" + plane.name).c_str(), BenchFastOneThread, plane)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    return 0;
}();

}  // namespace
}  // namespace vortane

BENCHMARK_MAIN();
