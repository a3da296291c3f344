// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// One wheel notch in vortane-explore's view, timed from the wheel event sent to the view until
// the exact preview is complete (`ToPreview`) and until the full picture is complete
// (`ToFinal`), on Qt's offscreen platform with a 960 x 720 view, at the home view (limit 100)
// and at a deep view (half-width 1e-12 at the seahorse valley, limit 10000). The notches
// alternate in and out about one pixel, so the views stay the same from step to step.
// `ToInterim` times the first frame that shows the new view, a 1280 x 720 view: from the wheel
// event until the canvas has painted the old picture moved and scaled to the new view.
// `AntialiasPass` times live antialiasing on a 1280 x 720 view whose exact picture is
// complete: from the panel's choice of 2x2 sub-pixels until the antialiased picture is complete
// (in the palette, and in the smooth and distance colourings).
// `Recolour_*` times a change of the smooth colouring's gradient, density or offset in a
// 1920 x 1080 view at the seahorse valley (limit 1000), from the change until the picture is
// recoloured from the samples the drawing kept (no draw), the next change going back.
// `AtI_1e10_ToPreview` and `AtI_1e100_ToPreview` time a notch to the exact preview at 1280 x 720,
// limit 10000, beside the Misiurewicz point c = i (a boundary view at any depth): at 1e-10 in
// the x87 arithmetic, at 1e-100 in the proved one; `AtI_1e100_ToInterim` the first frame there.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ExploreAntialias.h"
#include "ExploreCanvas.h"
#include "ExploreDrawing.h"
#include "ExplorePanel.h"
#include "ExploreWindow.h"

namespace vortane {
namespace {

constexpr char kSeahorse[] = "--plane p --centre=-0.7445,0.1125 --half 0.01 --limit 1000";
constexpr char kDeep[] = "--plane p --centre=-0.743643887037151,0.13182590420533 --half 1e-12 --limit 10000";
constexpr char kAtI10[] = "--plane p --centre=0,1 --half=1e-10 --limit 10000";
constexpr char kAtI100[] = "--plane p --centre=0,1 --half=1e-100 --limit 10000";

struct Explorer {
    QTemporaryDir folder;
    QSettings settings{folder.filePath(QStringLiteral("bench.ini")), QSettings::IniFormat};
    ExploreWindow window{settings};
    bool previewDone = false;
    bool finished = false;

    explicit Explorer(const char* view, QSize size = QSize(960, 720))
    {
        window.show();
        window.Canvas()->setFixedSize(size);
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::fputs("the window was not shown\n", stderr);
        }
        QApplication::processEvents();
        if (view != nullptr) {
            window.PasteView(QString::fromLatin1(view));
        }
        Settle();
        QObject::connect(window.Drawing(), &ExploreDrawing::PreviewDone, [this] { previewDone = true; });
        QObject::connect(window.Drawing(), &ExploreDrawing::Finished, [this] { finished = true; });
    }

    void Settle()
    {
        while (window.Drawing()->Busy()) {
            QTest::qWait(1);
        }
    }

    void Wheel(int notches)
    {
        previewDone = finished = false;
        const QPoint at(400, 300);
        QWheelEvent event{QPointF(at), QPointF(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false};
        QApplication::sendEvent(window.Canvas(), &event);
    }

    void WaitFor(const bool& flag)
    {
        while (!flag) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
};

void WheelStep(benchmark::State& state, const char* view, bool toFinal, QSize size = QSize(960, 720))
{
    Explorer explorer(view, size);
    int notches = 1;
    for (auto _ : state) {
        explorer.Wheel(notches);
        notches = -notches;
        explorer.WaitFor(toFinal ? explorer.finished : explorer.previewDone);
        if (!toFinal) {
            state.PauseTiming();
            explorer.WaitFor(explorer.finished);
            state.ResumeTiming();
        }
    }
    state.counters["preview_stride"] = explorer.window.Drawing()->PreviewStride();
}

// The first frame of the new view: the notch's handler (which moves the old picture to the new
// view) and one paint of the canvas, while the draw of the new view goes on behind it.
void WheelToInterim(benchmark::State& state, const char* view)
{
    Explorer explorer(view, QSize(1280, 720));
    int notches = 1;
    for (auto _ : state) {
        explorer.Wheel(notches);
        notches = -notches;
        explorer.window.Canvas()->repaint();
        state.PauseTiming();
        explorer.WaitFor(explorer.finished);
        state.ResumeTiming();
    }
}

// The antialiasing pass alone: the choice is turned off (outside the timing) and on again, which
// starts the pass over the complete exact picture.
void AntialiasPass(benchmark::State& state, const char* view, int k)
{
    Explorer explorer(view, QSize(1280, 720));
    QComboBox* choice = explorer.window.Panel()->antialias;
    bool done = false;
    QObject::connect(explorer.window.Antialias(), &ExploreAntialias::Finished, [&] { done = true; });
    for (auto _ : state) {
        state.PauseTiming();
        choice->setCurrentIndex(choice->findData(1));
        done = false;
        state.ResumeTiming();
        choice->setCurrentIndex(choice->findData(k));
        explorer.WaitFor(done);
    }
    if (!explorer.window.Antialias()->Complete()) {
        state.SkipWithError("the antialiased picture is not complete");
    }
    state.counters["columns"] = explorer.window.Antialias()->ColumnsDone();
}

BENCHMARK_CAPTURE(AntialiasPass, Home_2x2, nullptr, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(AntialiasPass, Deep_2x2, kDeep, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// The gradient colourings' pass also replays every escaped sub-pixel's final orbit values.
constexpr char kDeepSmooth[] =
    "--plane p --centre=-0.743643887037151,0.13182590420533 --half 1e-12 --limit 10000 --colouring smooth";
constexpr char kDeepDistance[] =
    "--plane p --centre=-0.743643887037151,0.13182590420533 --half 1e-12 --limit 10000 --colouring distance";
BENCHMARK_CAPTURE(AntialiasPass, DeepSmooth_2x2, kDeepSmooth, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(AntialiasPass, DeepDistance_2x2, kDeepDistance, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
// One change of the colouring: the window's choice set, the picture recoloured at once.
void Recolour(benchmark::State& state, ColourChoice (*change)(bool))
{
    Explorer explorer(kSeahorse, QSize(1920, 1080));
    explorer.window.SetColourChoice(change(false));
    explorer.Settle();
    bool flip = true;
    for (auto _ : state) {
        explorer.window.SetColourChoice(change(flip));
        flip = !flip;
        if (explorer.window.Drawing()->Busy()) {
            state.SkipWithError("the change started a draw");
            break;
        }
    }
    state.counters["pixels"] = static_cast<double>(explorer.window.View().Width()) * explorer.window.View().Height();
}

ColourChoice Smooth()
{
    ColourChoice choice;
    choice.kind = ColouringKind::Smooth;
    return choice;
}

ColourChoice NewGradient(bool flip)
{
    ColourChoice choice = Smooth();
    choice.gradient = flip ? "fire" : "ice";
    return choice;
}

ColourChoice NewDensity(bool flip)
{
    ColourChoice choice = Smooth();
    choice.density = flip ? 7500000 : 31250000;
    return choice;
}

ColourChoice NewOffset(bool flip)
{
    ColourChoice choice = Smooth();
    choice.offset = flip ? 250000 : 625000;
    return choice;
}

BENCHMARK_CAPTURE(Recolour, Recolour_Gradient, NewGradient)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK_CAPTURE(Recolour, Recolour_Density, NewDensity)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK_CAPTURE(Recolour, Recolour_Offset, NewOffset)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK_CAPTURE(WheelToInterim, Home_ToInterim, nullptr)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK_CAPTURE(WheelToInterim, Deep_ToInterim, kDeep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(WheelToInterim, AtI_1e100_ToInterim, kAtI100)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK_CAPTURE(WheelStep, Home_ToPreview, nullptr, false)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_CAPTURE(WheelStep, Home_ToFinal, nullptr, true)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_CAPTURE(WheelStep, Deep_ToPreview, kDeep, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(WheelStep, Deep_ToFinal, kDeep, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(WheelStep, AtI_1e10_ToPreview, kAtI10, false, QSize(1280, 720))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(8);
BENCHMARK_CAPTURE(WheelStep, AtI_1e100_ToPreview, kAtI100, false, QSize(1280, 720))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(8);

}  // namespace
}  // namespace vortane

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
