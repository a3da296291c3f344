// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// Where the time of a film frame goes: the escape counts alone, counts and colouring (the
// renderer's whole draw of a frame), and PNG encoding, for frames spread over a 60-frame
// 640 x 480 film from the home view down to the deep view (half-width 1e-9, limit 5000).
// Whole-process timings of the same film with each output are in bench/film.sh.

#include <benchmark/benchmark.h>

#include <QStringList>

#include "EscapeEngine.h"
#include "FilmOptions.h"
#include "HeadlessRender.h"
#include "PngWriter.h"
#include "RenderOptions.h"

namespace vortane {
namespace {

constexpr int kFrames = 60;

RenderRequest FilmRequestOf()
{
    const auto parsed = ParseCommandLine({"vortane-render", "--plane", "p", "--centre=-0.743643887037151,0.131825904205330",
                                          "--half", "1e-9", "--limit", "5000", "--size", "640x480", "--frames",
                                          QString::number(kFrames), "--image", "f%04d.png"});
    return *parsed.request;
}

RenderRequest FrameRequest(int k)
{
    RenderRequest request = FilmRequestOf();
    const FrameExtent extent = FilmZoom(request).Of(k);
    request.half = extent.half;
    request.halfY = extent.halfY;
    request.film.frames = 0;
    return request;
}

void Counts(benchmark::State& state)
{
    const RenderRequest request = FrameRequest(static_cast<int>(state.range(0)));
    ExplorerState explorer = StateForRequest(request);
    DeriveView(explorer.PView);
    const EscapeJob job = PlaneJob(explorer, PlaneKind::P);
    const auto engine = MakeDefaultEngine();
    for (auto _ : state) {
        engine->Run(job, [](int, std::span<const std::int32_t> counts) { benchmark::DoNotOptimize(counts.data()); });
    }
}

void CountsAndColours(benchmark::State& state)
{
    const RenderRequest request = FrameRequest(static_cast<int>(state.range(0)));
    const auto engine = MakeDefaultEngine();
    for (auto _ : state) {
        auto plane = RenderRequestedPlane(request, *engine, ".");
        benchmark::DoNotOptimize(plane->planeImage.pixels.get());
    }
}

void Png(benchmark::State& state)
{
    const RenderRequest request = FrameRequest(static_cast<int>(state.range(0)));
    const auto engine = MakeDefaultEngine();
    const auto plane = RenderRequestedPlane(request, *engine, ".");
    for (auto _ : state) {
        const QByteArray png = EncodePng(plane->planeImage.Rows());
        benchmark::DoNotOptimize(png.constData());
    }
}

// Every sixth frame: the film's cost rises as the view deepens.
void Frames(benchmark::internal::Benchmark* b)
{
    for (int k = 0; k < kFrames; k += 6) {
        b->Arg(k);
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(Counts)->Apply(Frames);
BENCHMARK(CountsAndColours)->Apply(Frames);
BENCHMARK(Png)->Apply(Frames);

}  // namespace
}  // namespace vortane

BENCHMARK_MAIN();
