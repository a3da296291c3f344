// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// A right press (a new Julia parameter) in the explorer window at a zoomed view of the cusp
// of the cardioid (-0.75, 0) with the P plane's limit at 100000, timed from the press until
// both planes are drawn, on Qt's offscreen platform.
//
// - `RightPress/PlaneReused`: the P plane's degree, view, limit, colour offset and channels
//   are those of its picture, so its pixels come from its last draw; only the Z plane is
//   computed.
// - `RightPress/PlaneComputed`: the P plane's BLUE box is clicked before each press, so the P
//   plane is computed again, as every right press computed it before the pixels were reused.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "Surface.h"
#include "TrackBar.h"
#include "Unit1.h"

namespace vortane {
namespace {

void Settle(TForm1& form)
{
    while (form.Drawing()) {
        QTest::qWait(1);
    }
}

void Press(TForm1& form, Qt::MouseButton button, QPoint at)
{
    QTest::mouseClick(form.ClientSurface, button, {}, at);
}

// Started, the P plane's limit at 100000, zoomed twice by 1/10 at the cusp (half-width 0.015).
std::unique_ptr<TForm1> ZoomedWindow()
{
    auto form = std::make_unique<TForm1>();
    form->ShowCentred();
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    Settle(*form);
    form->TrackBar2->setValue(40);
    form->RadioButton7->setChecked(true);
    Press(*form, Qt::LeftButton, QPoint(250, 290));
    Press(*form, Qt::LeftButton, QPoint(250, 290));
    Settle(*form);
    return form;
}

void RightPress(benchmark::State& state, bool recompute)
{
    auto form = ZoomedWindow();
    bool other = false;
    for (auto _ : state) {
        if (recompute) {
            state.PauseTiming();
            form->CheckBox3->click();
            state.ResumeTiming();
        }
        Press(*form, Qt::RightButton, other ? QPoint(240, 300) : QPoint(260, 280));
        other = !other;
        Settle(*form);
    }
}

BENCHMARK_CAPTURE(RightPress, PlaneReused, false)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_CAPTURE(RightPress, PlaneComputed, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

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
