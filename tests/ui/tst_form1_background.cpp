// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The window while its planes are computed in the background: input during a draw ends as
// it would in one thread, Esc stops and marks what was not computed, Start draws it whole,
// an unchanged plane is not computed again, and closing during a draw asks at once.

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "FormFixture.h"
#include "ImageCanvas.h"
#include "HeadlessPlanes.h"
#include "ModalDriver.h"
#include "PictureHolder.h"
#include "ScanPainting.h"
#include "SpinEdit.h"
#include "TrackBar.h"

using namespace vortane;
using test::FirstDifference;
using test::kPPlane;
using test::kZPlane;

namespace {

constexpr QPoint kCusp(250, 290);  // the plane point (-0.75, 0) in the home view

Channels Boxes(const QCheckBox* r, const QCheckBox* g, const QCheckBox* b)
{
    return {std::uint8_t(r->isChecked()), std::uint8_t(g->isChecked()), std::uint8_t(b->isChecked())};
}

// Both planes as the headless renderer draws the window's current state.
test::HeadlessPlanes Expected(TForm1& form)
{
    auto engine = MakeDefaultEngine();
    return test::RenderHeadless(form.State, form.SpinEdit1->value(),
                                Boxes(form.CheckBox1, form.CheckBox2, form.CheckBox3),
                                Boxes(form.CheckBox7, form.CheckBox8, form.CheckBox9), *engine);
}

TrackBar* Slider(TForm1& form, int number)
{
    return std::array{form.TrackBar1, form.TrackBar2, form.TrackBar3, form.TrackBar4}.at(number - 1);
}

// One input, written as "start", "left X Y", "right X Y", "z X Y" (a press in the Z plane),
// "degree" (one step up), "slider N POSITION", "box N" (CheckBoxN clicked), "radio N".
void Do(TForm1& form, const QString& step)
{
    const QStringList w = step.split(QLatin1Char(' '));
    const auto arg = [&w](int i) { return w.at(i).toInt(); };
    if (w[0] == "start") {
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    } else if (w[0] == "left" || w[0] == "z") {
        QTest::mouseClick(form.ClientSurface, Qt::LeftButton, {}, QPoint(arg(1), arg(2)));
    } else if (w[0] == "right") {
        QTest::mouseClick(form.ClientSurface, Qt::RightButton, {}, QPoint(arg(1), arg(2)));
    } else if (w[0] == "degree") {
        form.SpinEdit1->stepBy(1);
    } else if (w[0] == "slider") {
        Slider(form, arg(1))->setValue(arg(2));
    } else if (w[0] == "box") {
        QTest::mouseClick(form.ClientSurface->findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(arg(1))),
                          Qt::LeftButton);
    } else if (w[0] == "radio") {
        QTest::mouseClick(form.ClientSurface->findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(arg(1))),
                          Qt::LeftButton);
    } else {
        QFAIL(qPrintable("unknown step " + step));
    }
}

// Columns of the P plane from the left that equal the expected picture, and whether every
// column after them shows the stripes of an uncomputed column.
struct StoppedPlane {
    int computed = 0;
    bool restMarked = true;
};

StoppedPlane ReadStopped(const QImage& screen, const QImage& expected, const QRect& plane)
{
    StoppedPlane s;
    const auto columnEquals = [&](int x, auto colourAt) {
        for (int y = plane.top(); y <= plane.bottom(); ++y) {
            if (screen.pixel(x, y) != colourAt(x, y)) {
                return false;
            }
        }
        return true;
    };
    int x = plane.left();
    while (x <= plane.right() && columnEquals(x, [&](int px, int py) { return expected.pixel(px, py); })) {
        ++x;
    }
    s.computed = x - plane.left();
    for (; x <= plane.right(); ++x) {
        s.restMarked = s.restMarked && columnEquals(x, [](int px, int py) {
                           return ToQRgb(UncomputedColour(px, py));
                       });
    }
    return s;
}

}  // namespace

class Form1BackgroundTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    const QImage& Screen() const { return form->ClientSurface->Picture(); }

    // Started and drawn, the P plane's limit at 100000, then zoomed 1/10 at the cusp: a draw
    // of a good part of a second or more, still running when this returns.
    void StartLongDraw()
    {
        Do(*form, "start");
        QVERIFY(test::Settle(*form));
        Do(*form, "slider 2 40");
        Do(*form, "radio 7");
        Do(*form, QStringLiteral("left %1 %2").arg(kCusp.x()).arg(kCusp.y()));
        QCOMPARE(form->State.MNmax, 100000);
        QVERIFY(form->Drawing());
    }

    void PressEsc()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_Escape);
    }

private slots:
    void init() { form = test::ShownForm(); }
    void cleanup() { form.reset(); }

    // The same input twice: once letting every draw end before the next input (the one
    // thread's sequence), once all at once while the draws run. The windows must end alike.
    void inputDuringDrawsEndsAsInOneThread_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("two zooms") << QStringList{"start", "left 250 290", "left 260 280"};
        QTest::newRow("zoom, then a parameter") << QStringList{"start", "left 250 290", "right 240 300"};
        QTest::newRow("a parameter, then a Z zoom") << QStringList{"start", "right 200 250", "radio 3", "z 700 250"};
        QTest::newRow("sliders and boxes while drawing")
            << QStringList{"start", "slider 2 24", "box 3", "box 9", "slider 4 500", "start", "left 250 290"};
        QTest::newRow("colours and boxes while the P plane draws")
            << QStringList{"start", "slider 2 36", "start", "slider 1 500", "box 2", "z 700 250"};
        QTest::newRow("degree steps") << QStringList{"start", "degree", "left 250 290", "degree"};
        QTest::newRow("Z press before Start") << QStringList{"z 700 250", "start"};
        QTest::newRow("parameters in a zoomed view")
            << QStringList{"start", "left 250 290", "right 240 300", "right 260 280"};
    }

    void inputDuringDrawsEndsAsInOneThread()
    {
        QFETCH(QStringList, steps);
        auto oneThread = test::ShownForm();
        for (const QString& step : steps) {
            Do(*oneThread, step);
            QVERIFY(test::Settle(*oneThread));
        }
        bool overlapped = false;
        for (const QString& step : steps) {
            overlapped = overlapped || form->Drawing();
            Do(*form, step);
        }
        QVERIFY2(overlapped, "no input came during a draw");
        QVERIFY(test::Settle(*form));
        const QString difference =
            FirstDifference(Screen(), oneThread->ClientSurface->Picture(), Screen().rect());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(*form->Image1->Picture(), *oneThread->Image1->Picture());
        const test::HeadlessPlanes expected = Expected(*form);
        QVERIFY(FirstDifference(Screen(), expected.window.Image(), kZPlane).isEmpty());
    }

    // Esc stops the draw: the columns computed so far are exact, the rest show stripes; the
    // plane is drawn whole by the next Start, even when a slider since then asks only for the
    // other plane.
    void escStopsMarksAndStartDrawsWhole()
    {
        StartLongDraw();
        PressEsc();
        QVERIFY(!form->Drawing());
        QVERIFY(form->PlaneIncomplete(PlaneKind::P));
        QVERIFY(!form->PlaneIncomplete(PlaneKind::Z));
        const QImage stopped = Screen().copy();
        const test::HeadlessPlanes expected = Expected(*form);
        // The plane's inner pixels (the frame and the marker's box aside): a prefix of exact
        // columns, then marked ones.
        const QRect inner = kPPlane.adjusted(1, 1, -1, -1);
        const StoppedPlane s = ReadStopped(stopped, expected.window.Image(), inner);
        QVERIFY2(s.computed < inner.width(), "the draw was not stopped");
        QVERIFY(s.restMarked);
        QCOMPARE(stopped.pixel(inner.right(), inner.bottom() - 1), ToQRgb(UncomputedColour(inner.right(), inner.bottom() - 1)));
        QTest::qWait(200);
        QVERIFY2(Screen() == stopped, "a stopped draw went on painting");

        Do(*form, "slider 4 400");  // the Z plane's colour offset: only the Z plane is due
        Do(*form, "start");
        QVERIFY(test::Settle(*form));
        QVERIFY(!form->PlaneIncomplete(PlaneKind::P));
        const test::HeadlessPlanes whole = Expected(*form);
        QString p = FirstDifference(Screen(), whole.window.Image(), kPPlane);
        QVERIFY2(p.isEmpty(), qPrintable(p));
        QString z = FirstDifference(Screen(), whole.window.Image(), kZPlane);
        QVERIFY2(z.isEmpty(), qPrintable(z));
    }

    // A right press changes the P plane's marker only: its pixels come back at once, from
    // its last draw, while the Z plane is computed. With a channel changed they are computed.
    void rightPressReusesTheUnchangedPlane()
    {
        StartLongDraw();
        QVERIFY(test::Settle(*form));
        Do(*form, "right 240 300");
        QVERIFY(form->Drawing());  // the Z plane of the new parameter
        const test::HeadlessPlanes expected = Expected(*form);
        QString p = FirstDifference(Screen(), expected.window.Image(), kPPlane);
        QVERIFY2(p.isEmpty(), qPrintable(p));
        QVERIFY(test::Settle(*form));

        Do(*form, "box 3");  // the P plane's BLUE
        Do(*form, "right 260 280");
        const test::HeadlessPlanes recoloured = Expected(*form);
        QVERIFY2(!FirstDifference(Screen(), recoloured.window.Image(), kPPlane).isEmpty(),
                 "the P plane was not computed again");
        QVERIFY(test::Settle(*form));
        p = FirstDifference(Screen(), recoloured.window.Image(), kPPlane);
        QVERIFY2(p.isEmpty(), qPrintable(p));
    }

    // The close question comes while the draw goes on; "&No" leaves it running, "&Yes" ends
    // it with the window.
    void closingDuringADraw()
    {
        StartLongDraw();
        bool drawingWhileAsked = false;
        int asked = 0;
        const auto answer = [&](const QString& button) {
            test::WhenModalShown([&, button](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (box == nullptr) {
                    return;
                }
                ++asked;
                drawingWhileAsked = form->Drawing();
                for (QAbstractButton* b : box->buttons()) {
                    if (b->text() == button) {
                        b->click();
                    }
                }
            });
        };
        answer(QStringLiteral("&No"));
        form->close();
        QCOMPARE(asked, 1);
        QVERIFY(drawingWhileAsked);
        QVERIFY(form->isVisible());
        QVERIFY(form->Drawing());

        answer(QStringLiteral("&Yes"));
        form->close();
        QCOMPARE(asked, 2);
        QVERIFY(!form->isVisible());
        QVERIFY(!form->Drawing());
        form.reset();  // stops and joins the draw's threads
    }
};

QTEST_MAIN(Form1BackgroundTest)
#include "tst_form1_background.moc"
