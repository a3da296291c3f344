// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// What a drawing leaves behind on the window's kept picture: read-out cells that show only
// their current value after any sequence of values, and marker pixels beyond the P plane
// that go with the next drawing of the plane.

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "FormFixture.h"
#include "HeadlessPlanes.h"
#include "SpinEdit.h"

using namespace vortane;

namespace {

using test::FirstDifference;
using test::kPPlane;

// The bands that hold the read-outs: the P plane's centre and half-width, the Z plane's
// centre and half-width, and the parameter above the Z plane. Each reaches well past the
// widest value a read-out can show and holds nothing else that changes.
constexpr QRect kPReadouts(50, 496, 400, 50);
constexpr QRect kZReadouts(590, 440, 420, 48);
constexpr QRect kParamReadouts(600, 120, 410, 56);

// Everything within six pixels of the P plane, the plane itself left out: the frame, the
// window colour round it, and the ends of the marker's reach.
constexpr QRect kAroundP(QPoint(44, 134), QPoint(456, 446));

}  // namespace

class Form1TracesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // The window's picture once the draws started so far have ended.
    const QImage& Screen()
    {
        test::Settle(*form);
        return form->ClientSurface->Picture();
    }

    void Press(Qt::MouseButton button, int x, int y)
    {
        QTest::mouseClick(form->ClientSurface, button, {}, QPoint(x, y));
    }

    // Checks a zoom choice and presses the same pixel `times` times.
    void Zoom(QRadioButton* choice, int times, QPoint at)
    {
        QTest::mouseClick(choice, Qt::LeftButton);
        QVERIFY(choice->isChecked());
        for (int i = 0; i < times; ++i) {
            Press(Qt::LeftButton, at.x(), at.y());
        }
    }

    void ExpectBandsAsAt(const QImage& start, const char* when)
    {
        for (const QRect& band : {kPReadouts, kZReadouts, kParamReadouts}) {
            const QString difference = FirstDifference(Screen(), start, band);
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(when), difference)));
        }
    }

private slots:
    void init()
    {
        form = test::ShownForm();
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }
    void cleanup() { form.reset(); }

    // Halving a half-width gives ever longer values ("0.0001831" is wider than the blanks
    // written before it); doubling back returns to the first value, and with it the cells
    // must look as they did at Start, with nothing of a longer value left.
    void pReadoutsAfterZoomingInAndBackOut()
    {
        const QImage start = Screen().copy();
        Zoom(form->RadioButton1, 14, QPoint(250, 290));
        QCOMPARE(form->State.PView.HalfX, 1.5L / 16384);
        QVERIFY(!FirstDifference(Screen(), start, kPReadouts).isEmpty());
        Zoom(form->RadioButton2, 14, QPoint(250, 290));
        QCOMPARE(form->State.PView.HalfX, 1.5L);
        QCOMPARE(form->State.PView.Xc, -0.75L);
        ExpectBandsAsAt(start, "after 14 halvings and 14 doublings");
    }

    void zReadoutsAfterZoomingInAndBackOut()
    {
        const QImage start = Screen().copy();
        const Real home = form->State.ZView.HalfX;
        Zoom(form->RadioButton3, 13, QPoint(730, 280));
        QVERIFY(!FirstDifference(Screen(), start, kZReadouts).isEmpty());
        Zoom(form->RadioButton4, 13, QPoint(730, 280));
        QCOMPARE(form->State.ZView.HalfX, home);
        ExpectBandsAsAt(start, "after 13 halvings and 13 doublings");
    }

    // A parameter far from the home one, with long values, then the degree stepped up and
    // down: the parameter is (0, 0) again and the P plane back in its home view.
    void parameterReadoutsAfterALongValue()
    {
        const QImage start = Screen().copy();
        // (0, 0) is at (350, 290) in the home view and at the centre (250, 290) after a zoom.
        Zoom(form->RadioButton7, 1, QPoint(350, 290));
        Zoom(form->RadioButton1, 1, QPoint(250, 290));
        Press(Qt::RightButton, 249, 291);
        QVERIFY(form->State.Px < 0 && form->State.Px > -0.001L);
        QVERIFY(!FirstDifference(Screen(), start, kParamReadouts).isEmpty());
        QTest::keyClick(form->SpinEdit1, Qt::Key_Up);
        QTest::keyClick(form->SpinEdit1, Qt::Key_Down);
        QCOMPARE(form->SpinEdit1->value(), 2);
        QCOMPARE(form->State.Px, 0.0L);
        QCOMPARE(form->State.Py, 0.0L);
        ExpectBandsAsAt(start, "after a long parameter and the degree stepped up and down");
    }

    // The cells are put back to the window's own background, not merely overwritten: the
    // same holds after the window has been repainted in full in between.
    void readoutsAfterAFullRepaintInBetween()
    {
        const QImage start = Screen().copy();
        Zoom(form->RadioButton1, 13, QPoint(250, 290));
        form->ClientSurface->Rebuild();
        Zoom(form->RadioButton2, 13, QPoint(250, 290));
        ExpectBandsAsAt(start, "after a full repaint at 0.0001831");
    }

    void markerBeyondThePlaneGoesWithTheNextDraw_data()
    {
        // The next drawing of the plane: a right press in its middle, or a step of the degree,
        // which puts the marker back to its home place.
        QTest::addColumn<QPoint>("nearEdge");
        QTest::addColumn<bool>("nextDrawByDegree");
        QTest::newRow("left edge, then a right press") << QPoint(52, 290) << false;
        QTest::newRow("top right corner, then a right press") << QPoint(448, 142) << false;
        QTest::newRow("bottom edge, then a right press") << QPoint(250, 438) << false;
        QTest::newRow("top left corner, then a degree step") << QPoint(51, 141) << true;
    }

    void markerBeyondThePlaneGoesWithTheNextDraw()
    {
        QFETCH(QPoint, nearEdge);
        QFETCH(bool, nextDrawByDegree);
        const QImage start = Screen().copy();
        QVERIFY(FirstDifference(Screen(), start, kAroundP, kPPlane).isEmpty());
        Press(Qt::RightButton, nearEdge.x(), nearEdge.y());
        // The disc reaches over the frame.
        QVERIFY(!FirstDifference(Screen(), start, kAroundP, kPPlane).isEmpty());
        if (nextDrawByDegree) {
            QTest::keyClick(form->SpinEdit1, Qt::Key_Up);
        } else {
            Press(Qt::RightButton, 250, 290);
        }
        const QString left = FirstDifference(Screen(), start, kAroundP, kPPlane);
        QVERIFY2(left.isEmpty(), qPrintable(left));
        // The plane itself is the renderer's, with the new marker.
        ReferenceEngine engine;
        const test::HeadlessPlanes expected = test::RenderHeadless(form->State, form->SpinEdit1->value(), {1, 1, 0}, {1, 1, 0}, engine);
        const QString plane = FirstDifference(Screen(), expected.window.Image(), kPPlane);
        QVERIFY2(plane.isEmpty(), qPrintable(plane));
    }

    // A full repaint draws the frame first and the marker after it; the next drawing of the
    // plane from a handler still takes the marker's pixels off the frame.
    void markerDrawnByAFullRepaintGoesToo()
    {
        const QImage start = Screen().copy();
        Press(Qt::RightButton, 52, 290);
        form->ClientSurface->Rebuild();
        QVERIFY(!FirstDifference(Screen(), start, kAroundP, kPPlane).isEmpty());
        Press(Qt::RightButton, 250, 290);
        const QString left = FirstDifference(Screen(), start, kAroundP, kPPlane);
        QVERIFY2(left.isEmpty(), qPrintable(left));
    }
};

QTEST_MAIN(Form1TracesTest)
#include "tst_form1_traces.moc"
