// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The smooth and distance colourings next to the palette: a whole view's counts (and extras)
// and colours by the fast engine on all cores, and the recolouring of a 1920 x 1080 view from
// its kept samples (bench/README.md, "Colouring").

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>

#include "ColourMap.h"
#include "EscapeEngine.h"
#include "ExplorerState.h"
#include "FastEngine.h"
#include "FixedLog2.h"
#include "GradientFile.h"
#include "ViewGeometry.h"

namespace vortane {
namespace {

constexpr Real kDeepX = -0.743643887037151L;
constexpr Real kDeepY = 0.131825904205330L;

EscapeJob ViewJob(Real xc, Real yc, Real half, std::int32_t limit, int width, int height)
{
    EscapeJob job;
    job.plane = PlaneKind::P;
    job.degree = 2;
    SizePlaneView(job.view, width, height);
    job.view.Xc = xc;
    job.view.Yc = yc;
    job.view.HalfX = half;
    job.view.HalfY = SquareHalfY(half, width - 1, height - 1);
    DeriveView(job.view);
    job.limit = limit;
    return job;
}

EscapeJob HomeJob(int width = 1920, int height = 1080) { return ViewJob(-0.75L, 0, 2.0L, 1000, width, height); }
EscapeJob DeepJob() { return ViewJob(kDeepX, kDeepY, 1e-9L, 10000, 1920, 1080); }

ColourChoice ChoiceOf(ColouringKind kind)
{
    ColourChoice c;
    c.kind = kind;
    return c;
}

// Each benchmark keeps what the sink gets (a copy per column, on the calling thread) and
// colours the whole view afterwards on all cores, as a renderer that keeps its samples does.
template <typename F>
void ForAllPixels(std::size_t pixels, F&& f)
{
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, pixels, 1 << 14), [&](const tbb::blocked_range<std::size_t>& r) {
        for (std::size_t i = r.begin(); i != r.end(); ++i) {
            f(i);
        }
    });
}

// Counts and palette colours, as every picture is made today.
void Palette(benchmark::State& state, EscapeJob job, int threads)
{
    tbb::global_control control(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(threads));
    FastEngine engine;
    std::vector<std::int32_t> counts(static_cast<std::size_t>(job.Columns() * job.Rows()));
    std::vector<Colour> image(counts.size());
    for (auto _ : state) {
        engine.Run(job, [&](int col, std::span<const std::int32_t> column) {
            std::copy(column.begin(), column.end(), counts.begin() + (col - job.view.Left) * job.Rows());
        });
        ForAllPixels(counts.size(), [&](std::size_t i) { image[i] = EscapeColour(PlaneKind::P, counts[i], job.limit, 340, Channels{}); });
        benchmark::DoNotOptimize(image.data());
    }
}

// Counts and samples (kept for recolouring, made by the engine's workers), then colours.
void WithSamples(benchmark::State& state, EscapeJob job, ColouringKind kind, int threads)
{
    tbb::global_control control(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(threads));
    FastEngine engine;
    const ColourChoice choice = ChoiceOf(kind);
    const ColourMap map(choice, *FindGradient(GradientName(choice)).gradient);
    std::vector<ColourSample> samples(static_cast<std::size_t>(job.Columns() * job.Rows()));
    std::vector<Colour> image(samples.size());
    for (auto _ : state) {
        engine.RunWithSamples(job, choice, samples, [](int, std::span<const std::int32_t>) {});
        ForAllPixels(samples.size(), [&](std::size_t i) { image[i] = map.SampleColour(samples[i], job.limit); });
        benchmark::DoNotOptimize(image.data());
    }
}

// A new gradient, density or offset over kept samples: one pass, on one thread and on all.
std::vector<ColourSample> KeptSamples(const ColourChoice& choice)
{
    const EscapeJob job = HomeJob();
    FastEngine engine;
    std::vector<ColourSample> samples(static_cast<std::size_t>(job.Columns() * job.Rows()));
    engine.RunWithSamples(job, choice, samples, [](int, std::span<const std::int32_t>) {});
    return samples;
}

void Recolour(benchmark::State& state, ColourChoice choice, bool allCores)
{
    const std::vector<ColourSample> samples = KeptSamples(choice);
    std::vector<Colour> image(samples.size());
    std::int64_t density = 10 * kMicro;
    for (auto _ : state) {
        choice.density = density;  // a new density each time: the map is made again too
        density += kMicro / 8;
        const ColourMap map(choice, *FindGradient(GradientName(choice)).gradient);
        if (allCores) {
            tbb::parallel_for(tbb::blocked_range<std::size_t>(0, samples.size(), 1 << 14),
                              [&](const tbb::blocked_range<std::size_t>& r) {
                                  for (std::size_t i = r.begin(); i != r.end(); ++i) {
                                      image[i] = map.SampleColour(samples[i], 1000);
                                  }
                              });
        } else {
            for (std::size_t i = 0; i < samples.size(); ++i) {
                image[i] = map.SampleColour(samples[i], 1000);
            }
        }
        benchmark::DoNotOptimize(image.data());
    }
    state.counters["pixels"] = static_cast<double>(samples.size());
}

// The integer logarithm alone, as the smooth colouring takes it (two per escaped pixel): the
// whole-array forms over a million values of |z|^2 past the escape radius and of their
// logarithms, one thread; the time per value is the total over "values".
std::vector<Real> EscapedSquares()
{
    std::vector<Real> v(std::size_t{1} << 20);
    std::uint64_t state = 0x2545F4914F6CDD1Dull;
    for (Real& x : v) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        x = 4 + static_cast<Real>(state >> 11) / 9007199254740992.0L * 1e6L;  // 4 to about 1e6
    }
    return v;
}

void Log2OfEachReal(benchmark::State& state)
{
    const std::vector<Real> v = EscapedSquares();
    std::vector<std::int64_t> out(v.size());
    for (auto _ : state) {
        Log2FixedOfEach(v, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["values"] = benchmark::Counter(static_cast<double>(v.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Log2OfEachFixed(benchmark::State& state)
{
    const std::vector<Real> v = EscapedSquares();
    std::vector<std::int64_t> q(v.size());
    Log2FixedOfEach(v, q);
    std::vector<std::int64_t> out(q.size());
    for (auto _ : state) {
        Log2OfFixedOfEach(q, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["values"] = benchmark::Counter(static_cast<double>(q.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

ColourChoice SmoothLog()
{
    ColourChoice c = ChoiceOf(ColouringKind::Smooth);
    c.scale = DensityScale::Log;
    return c;
}

ColourChoice SmoothShaded()
{
    ColourChoice c = ChoiceOf(ColouringKind::Smooth);
    c.shade = 2 * kMicro;
    return c;
}

// All cores (the machine's count), then one thread: the ratios of the one-thread runs move
// less with the load of a shared machine.
constexpr int kAll = 1024;
BENCHMARK_CAPTURE(Palette, Home1000, HomeJob(), kAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(WithSamples, Home1000PaletteSamples, HomeJob(), ColouringKind::Palette, kAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(WithSamples, Home1000Smooth, HomeJob(), ColouringKind::Smooth, kAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(WithSamples, Home1000Distance, HomeJob(), ColouringKind::Distance, kAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Palette, Deep10000, DeepJob(), kAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(WithSamples, Deep10000Smooth, DeepJob(), ColouringKind::Smooth, kAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(WithSamples, Deep10000Distance, DeepJob(), ColouringKind::Distance, kAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Palette, Home1000OneThread, HomeJob(), 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(WithSamples, Home1000PaletteSamplesOneThread, HomeJob(), ColouringKind::Palette, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(WithSamples, Home1000SmoothOneThread, HomeJob(), ColouringKind::Smooth, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(WithSamples, Home1000DistanceOneThread, HomeJob(), ColouringKind::Distance, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Palette, Deep10000OneThread, DeepJob(), 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(WithSamples, Deep10000SmoothOneThread, DeepJob(), ColouringKind::Smooth, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(WithSamples, Deep10000DistanceOneThread, DeepJob(), ColouringKind::Distance, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Recolour, SmoothOneThread, ChoiceOf(ColouringKind::Smooth), false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Recolour, SmoothLogOneThread, SmoothLog(), false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Recolour, SmoothShadedOneThread, SmoothShaded(), false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Recolour, DistanceOneThread, ChoiceOf(ColouringKind::Distance), false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Recolour, SmoothAllCores, ChoiceOf(ColouringKind::Smooth), true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Recolour, DistanceAllCores, ChoiceOf(ColouringKind::Distance), true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Log2OfEachReal)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Log2OfEachFixed)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vortane

BENCHMARK_MAIN();
