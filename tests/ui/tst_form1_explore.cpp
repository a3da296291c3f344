// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// Exploring after Start: which plane the next Start redraws after slider moves, the degree
// step, and presses on the planes with each zoom choice.

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "FormFixture.h"
#include "HeadlessPlanes.h"
#include "SpinEdit.h"
#include "TrackBar.h"

using namespace vortane;
using test::FirstDifference;
using test::kPPlane;
using test::kZPlane;

namespace {

// One slider step of a table row. A row's moves are applied in order, and slider selects TrackBar1
// to TrackBar4 through Slider().
struct SliderMove {
    int slider;  // 1 to 4
    int position;
};

// Expected centre and half-width of a plane's view. The checks compare HalfY against the same
// HalfX, so every expected view is square in plane units.
struct PlaneState {
    Real Xc, Yc, HalfX;
};

// A pixel's plane point in the home views: x = (px - Left) * StepX + XMin and
// y = (py - Bottom) * StepY + YMin, each product rounded before the sum.
PlanePoint HomePPoint(int px, int py)
{
    // Worked: HomePPoint(51, 141) = (1 * 0.0075 - 2.25, -299 * -0.01 - 1.5) = (-2.2425, 1.49), the
    // P point just inside the top-left border. The centre pixel (250, 290) gives (-0.75, 0), the
    // home centre.
    return {(Real(px - 50) * Real(0.0075L)) + Real(-2.25L), (Real(py - 440) * Real(-0.01L)) + Real(-1.5L)};
}

PlanePoint HomeZPoint(int px, int py)
{
    // The Z home view spans -2 to 2 over 200 pixels each way. HomeZPoint(730, 280) = (0, 0) and
    // HomeZPoint(631, 181) = (-1.98, 1.98).
    return {(Real(px - 630) * Real(0.02L)) + Real(-2), (Real(py - 380) * Real(-0.02L)) + Real(-2)};
}

}  // namespace

// These registrations let QTest::addColumn and QFETCH carry the row types through QVariant.
Q_DECLARE_METATYPE(std::vector<SliderMove>)
Q_DECLARE_METATYPE(PlaneState)
Q_DECLARE_METATYPE(vortane::PlanePoint)

class Form1ExploreTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // The engine is only handed to the headless renderer in Expected(), so the reference pictures
    // are computed without the window.
    std::unique_ptr<EscapeEngine> engine = MakeDefaultEngine();

    // The window's picture once the draws started so far have ended.
    const QImage& Screen()
    {
        // Settle lets pending draws end first, so a picture read right after an input is the
        // finished one.
        test::Settle(*form);
        // The reference points into the surface, which later draws change, so callers that keep a
        // "before" image take copy().
        return form->ClientSurface->Picture();
    }

    TrackBar* Slider(int number)
    {
        // at() throws for numbers outside 1 to 4 rather than reading past the four sliders.
        return std::array{form->TrackBar1, form->TrackBar2, form->TrackBar3, form->TrackBar4}.at(number - 1);
    }

    Channels PChannels() const
    {
        // Each checked box becomes 1 and each clear one 0. The P plane uses boxes 1 to 3 and the Z
        // plane, below, uses boxes 7 to 9.
        return {std::uint8_t(form->CheckBox1->isChecked()), std::uint8_t(form->CheckBox2->isChecked()),
                std::uint8_t(form->CheckBox3->isChecked())};
    }
    Channels ZChannels() const
    {
        return {std::uint8_t(form->CheckBox7->isChecked()), std::uint8_t(form->CheckBox8->isChecked()),
                std::uint8_t(form->CheckBox9->isChecked())};
    }

    // Both planes as the headless renderer draws the window's current state.
    test::HeadlessPlanes Expected()
    {
        // The degree is taken from the spin edit's value, and the channels from the boxes,
        // alongside the form's State.
        return test::RenderHeadless(form->State, form->SpinEdit1->value(), PChannels(), ZChannels(), *engine);
    }

    void Press(Qt::MouseButton button, int x, int y)
    {
        QTest::mouseClick(form->ClientSurface, button, {}, QPoint(x, y));
    }

    // findChild returns null when no child under the surface has that object name.
    QRadioButton* Radio(const QString& name) { return form->ClientSurface->findChild<QRadioButton*>(name); }

private slots:
    // Every test starts from a freshly shown window with Start already clicked, so both planes
    // hold a finished draw.
    void init()
    {
        form = test::ShownForm();
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }
    void cleanup() { form.reset(); }

    // The rows fix the rule. A colour slider picks its own plane, and a later colour slider
    // overrides an earlier one. JNmax picks the Z plane. MNmax redraws both only when it is the
    // only move; after another slider it keeps that slider's choice.
    void slidersDecideWhatTheNextStartRedraws_data()
    {
        QTest::addColumn<std::vector<SliderMove>>("moves");
        QTest::addColumn<bool>("pRedrawn");
        QTest::addColumn<bool>("zRedrawn");
        QTest::newRow("MColors") << std::vector<SliderMove>{{1, 500}} << true << false;
        QTest::newRow("JColors") << std::vector<SliderMove>{{4, 400}} << false << true;
        QTest::newRow("JNmax") << std::vector<SliderMove>{{3, 12}} << false << true;
        QTest::newRow("MNmax alone") << std::vector<SliderMove>{{2, 24}} << true << true;
        QTest::newRow("JNmax, then MNmax") << std::vector<SliderMove>{{3, 12}, {2, 20}} << false << true;
        QTest::newRow("MColors, then JColors") << std::vector<SliderMove>{{1, 500}, {4, 400}} << false << true;
        QTest::newRow("JColors, then MColors") << std::vector<SliderMove>{{4, 400}, {1, 500}} << true << false;
        QTest::newRow("MColors, then MNmax") << std::vector<SliderMove>{{1, 500}, {2, 20}} << true << false;
    }

    void slidersDecideWhatTheNextStartRedraws()
    {
        QFETCH(std::vector<SliderMove>, moves);
        QFETCH(bool, pRedrawn);
        QFETCH(bool, zRedrawn);
        // New channels in both palettes, so that a redrawn plane always looks different.
        QTest::mouseClick(form->CheckBox3, Qt::LeftButton);
        QTest::mouseClick(form->CheckBox9, Qt::LeftButton);
        // copy() detaches the snapshot from the surface, which the Start below redraws.
        const QImage before = Screen().copy();
        for (const SliderMove& move : moves) {
            Slider(move.slider)->setValue(move.position);
        }
        // Moving sliders only changes State; nothing is painted until Start.
        QVERIFY2(Screen() == before, "a slider drew something");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        const test::HeadlessPlanes expected = Expected();
        // The checkbox clicks make the old and the expected picture differ. Each plane therefore
        // either matches the headless render and not the old screen, or the reverse.
        QCOMPARE(FirstDifference(Screen(), expected.window.Image(), kPPlane).isEmpty(), pRedrawn);
        QCOMPARE(FirstDifference(Screen(), before, kPPlane).isEmpty(), !pRedrawn);
        QCOMPARE(FirstDifference(Screen(), expected.window.Image(), kZPlane).isEmpty(), zRedrawn);
        QCOMPARE(FirstDifference(Screen(), before, kZPlane).isEmpty(), !zRedrawn);
        // After Start both redraw flags are set again, whatever the moves had cleared.
        QVERIFY(form->State.RedrawP && form->State.RedrawZ);
    }

    void slidersStoreTheirValues()
    {
        // The colour slider shows 335 while the offset is 340 until it is first moved.
        QCOMPARE(form->TrackBar1->value(), 335);
        QCOMPARE(form->State.MColors, 340);
        // One arrow-key step moves the slider to 336, and the offset then follows the slider.
        QTest::keyClick(form->TrackBar1, Qt::Key_Right);
        QCOMPARE(form->State.MColors, 336);
        // The limit sliders store values that are not the position itself: 24 gives 1000 and 32
        // gives 10000.
        form->TrackBar2->setValue(24);
        QCOMPARE(form->State.MNmax, 1000);
        form->TrackBar3->setValue(32);
        QCOMPARE(form->State.JNmax, 10000);
        form->TrackBar4->setValue(1000);
        QCOMPARE(form->State.JColors, 1000);
    }

    // A degree step restores the P view to that degree's home and clears the parameter. It keeps
    // the Z view, the redraw flags and the radio choice, and draws both planes itself.
    void degreeStepResetsThePPlaneAndRedrawsBoth()
    {
        // Zoom both planes, pick a parameter, leave the Z plane's "5" checked.
        Press(Qt::LeftButton, 300, 250);
        Press(Qt::RightButton, 200, 300);
        QTest::mouseClick(form->RadioButton3, Qt::LeftButton);
        // This Z press zooms with RadioButton3, the halving choice picked just before.
        Press(Qt::LeftButton, 700, 250);
        QTest::mouseClick(form->RadioButton11, Qt::LeftButton);
        form->TrackBar4->setValue(600);  // leaves RedrawP false
        const PlaneView zView = form->State.ZView;
        const bool redrawP = form->State.RedrawP;
        const bool redrawZ = form->State.RedrawZ;

        // Up steps the degree from 2 to 3.
        QTest::keyClick(form->SpinEdit1, Qt::Key_Up);
        QCOMPARE(form->SpinEdit1->value(), 3);
        QCOMPARE(int(form->State.Degree), 3);
        // For degree 3 the P home is centred on 0 with half-width 1.5, so the origin marker sits
        // at the centre pixel (250, 290).
        QCOMPARE(form->State.PView.Xc, Real(0));
        QCOMPARE(form->State.PView.Yc, Real(0));
        QCOMPARE(form->State.PView.HalfX, Real(1.5L));
        QCOMPARE(form->State.PView.HalfY, Real(1.5L));
        QCOMPARE(form->State.Px, Real(0));
        QCOMPARE(form->State.Py, Real(0));
        QCOMPARE(int(form->State.MarkX), 250);
        QCOMPARE(int(form->State.MarkY), 290);
        QCOMPARE(form->State.ZView.Xc, zView.Xc);
        QCOMPARE(form->State.ZView.Yc, zView.Yc);
        QCOMPARE(form->State.ZView.HalfX, zView.HalfX);
        QCOMPARE(form->State.RedrawP, redrawP);
        QCOMPARE(form->State.RedrawZ, redrawZ);
        QVERIFY(form->RadioButton11->isChecked());
        // Both planes drawn at once, without Start.
        const test::HeadlessPlanes expected = Expected();
        const QString p = FirstDifference(Screen(), expected.window.Image(), kPPlane);
        QVERIFY2(p.isEmpty(), qPrintable(p));
        const QString z = FirstDifference(Screen(), expected.window.Image(), kZPlane);
        QVERIFY2(z.isEmpty(), qPrintable(z));

        // Back at degree 2 the home centre is -0.75, so the origin maps to column 50 + 2.25 /
        // 0.0075 = 350.
        QTest::keyClick(form->SpinEdit1, Qt::Key_Down);
        QCOMPARE(form->State.PView.Xc, Real(-0.75L));
        QCOMPARE(int(form->State.MarkX), 350);
        QCOMPARE(int(form->State.MarkY), 290);
    }

    void degreeStepsBeyondTheRangeDrawNothing()
    {
        // Four steps up from 2 reach 6, the top of the range.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(form->SpinEdit1, Qt::Key_Up);
        }
        QCOMPARE(form->SpinEdit1->value(), 6);
        Press(Qt::LeftButton, 300, 250);  // moves the P plane away from the home view
        const QImage before = Screen().copy();
        const Real xc = form->State.PView.Xc;
        // At the top, a further Up neither resets the P view nor draws.
        QTest::keyClick(form->SpinEdit1, Qt::Key_Up);
        QCOMPARE(form->SpinEdit1->value(), 6);
        QCOMPARE(form->State.PView.Xc, xc);
        QVERIFY(Screen() == before);
    }

    void presses_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<PlaneState>("p");
        QTest::addColumn<PlaneState>("z");
        QTest::addColumn<PlanePoint>("parameter");
        QTest::addColumn<QPoint>("marker");
        QTest::addColumn<bool>("pDrawn");
        QTest::addColumn<bool>("zDrawn");

        // Home views: P centred at (-0.75, 0) with half-width 1.5, and Z centred at (0, 0) with
        // half-width 2. homeMarker is where the origin falls in the home P view.
        const PlaneState pHome{-0.75L, 0, 1.5L};
        const PlaneState zHome{0, 0, 2};
        const PlanePoint origin{0, 0};
        const QPoint homeMarker(350, 290);
        using enum Qt::MouseButton;
        // RadioButton1 halves the P half-width around the pressed point (0, 0), and the origin
        // marker moves to the new centre pixel.
        QTest::newRow("left, 1/2, (350, 290)") << true << "RadioButton1" << LeftButton << QPoint(350, 290)
                                               << PlaneState{0, 0, 0.75L} << zHome << origin << QPoint(250, 290)
                                               << true << false;
        // RadioButton5 and RadioButton7 scale the half-width by 0.2 and 0.1, so 1.5 becomes 0.3
        // and 0.15.
        QTest::newRow("left, 1/5") << true << "RadioButton5" << LeftButton << QPoint(350, 290)
                                   << PlaneState{0, 0, 1.5L * 0.2L} << zHome << origin << QPoint(250, 290) << true
                                   << false;
        QTest::newRow("left, 1/10") << true << "RadioButton7" << LeftButton << QPoint(350, 290)
                                    << PlaneState{0, 0, 1.5L * 0.1L} << zHome << origin << QPoint(250, 290) << true
                                    << false;
        // The parameter's marker lands on the border column and is not drawn, but kept.
        QTest::newRow("left, 2 at the home view") << true << "RadioButton2" << LeftButton << QPoint(150, 290)
                                                  << PlaneState{-1.5L, 0, 1.5L} << zHome << origin
                                                  << QPoint(450, 290) << true << false;
        // RadioButton9 recentres without scaling. Pixel (350, 190) is (0, 1), so the origin marker
        // sits 100 rows lower at (250, 390).
        QTest::newRow("left, NO") << true << "RadioButton9" << LeftButton << QPoint(350, 190)
                                  << PlaneState{0, 1, 1.5L} << zHome << origin << QPoint(250, 390) << true << false;
        // A Z-Scaling choice does not scale the P plane; the press only recentres it.
        QTest::newRow("left, a Z-Scaling choice") << true << "RadioButton3" << LeftButton << QPoint(350, 290)
                                                  << PlaneState{0, 0, 1.5L} << zHome << origin << QPoint(250, 290)
                                                  << true << false;
        // A right press picks the parameter under the pixel and puts the marker there. It leaves
        // both views unchanged and redraws both planes.
        QTest::newRow("right at (250, 290)") << true << "RadioButton1" << RightButton << QPoint(250, 290) << pHome
                                             << zHome << PlanePoint{-0.75L, 0} << QPoint(250, 290) << true << true;
        QTest::newRow("right at (51, 141)") << true << "RadioButton1" << RightButton << QPoint(51, 141) << pHome
                                            << zHome << HomePPoint(51, 141) << QPoint(51, 141) << true << true;
        // Middle presses, and any press in the P plane before Start, change nothing and draw
        // nothing.
        QTest::newRow("middle in the P plane") << true << "RadioButton1" << MiddleButton << QPoint(350, 290)
                                               << pHome << zHome << origin << homeMarker << false << false;
        QTest::newRow("left before Start") << false << "RadioButton1" << LeftButton << QPoint(350, 290) << pHome
                                           << zHome << origin << homeMarker << false << false;
        QTest::newRow("right before Start") << false << "RadioButton1" << RightButton << QPoint(250, 290) << pHome
                                            << zHome << origin << homeMarker << false << false;
        // Presses on each plane's border rows and columns are ignored, as the unchanged home
        // values show.
        for (const QPoint border : {QPoint(50, 290), QPoint(450, 290), QPoint(250, 140), QPoint(250, 440),
                                    QPoint(630, 280), QPoint(830, 280), QPoint(730, 180), QPoint(730, 380)}) {
            QTest::addRow("border (%d, %d)", border.x(), border.y())
                << true << "RadioButton3" << LeftButton << border << pHome << zHome << origin << homeMarker << false
                << false;
        }
        // Pixel (780, 230) is Z point (1, 1). RadioButton3 halves the half-width from 2 to 1, and
        // only the Z plane is redrawn.
        QTest::newRow("Z, 1/2, (780, 230)") << true << "RadioButton3" << LeftButton << QPoint(780, 230) << pHome
                                            << PlaneState{1, 1, 1} << origin << homeMarker << false << true;
        // In the Z plane the right and middle buttons zoom like the left one. RadioButton10 scales
        // 2 by 0.2.
        QTest::newRow("Z, 1/5, right") << true << "RadioButton10" << RightButton << QPoint(730, 280) << pHome
                                       << PlaneState{0, 0, 2 * 0.2L} << origin << homeMarker << false << true;
        // Pixel (680, 330) is (-1, -1); at the home half-width the "2" choice only recentres.
        QTest::newRow("Z, 2 at the home view, middle") << true << "RadioButton4" << MiddleButton << QPoint(680, 330)
                                                       << pHome << PlaneState{-1, -1, 2} << origin << homeMarker
                                                       << false << true;
        const PlanePoint corner = HomeZPoint(631, 181);
        // A P-Scaling choice pressed in the Z plane only recentres it.
        QTest::newRow("Z at (631, 181), a P-Scaling choice")
            << true << "RadioButton1" << LeftButton << QPoint(631, 181) << pHome << PlaneState{corner.X, corner.Y, 2}
            << origin << homeMarker << false << true;
        // The Z plane reacts before Start and is drawn at once.
        QTest::newRow("Z before Start") << false << "RadioButton3" << LeftButton << QPoint(730, 280) << pHome
                                        << PlaneState{0, 0, 1} << origin << homeMarker << false << true;
    }

    void presses()
    {
        QFETCH(bool, started);
        QFETCH(QString, radio);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, at);
        QFETCH(PlaneState, p);
        QFETCH(PlaneState, z);
        QFETCH(PlanePoint, parameter);
        QFETCH(QPoint, marker);
        QFETCH(bool, pDrawn);
        QFETCH(bool, zDrawn);
        // Rows marked not started swap in a fresh form that has never seen Start.
        if (!started) {
            form = test::ShownForm();
        }
        QTest::mouseClick(Radio(radio), Qt::LeftButton);
        // New channels in both palettes, so that a redrawn plane always looks different.
        QTest::mouseClick(form->CheckBox3, Qt::LeftButton);
        QTest::mouseClick(form->CheckBox9, Qt::LeftButton);
        const QImage before = Screen().copy();

        Press(button, at.x(), at.y());

        QCOMPARE(form->State.PView.Xc, p.Xc);
        QCOMPARE(form->State.PView.Yc, p.Yc);
        QCOMPARE(form->State.PView.HalfX, p.HalfX);
        QCOMPARE(form->State.PView.HalfY, p.HalfX);
        QCOMPARE(form->State.ZView.Xc, z.Xc);
        QCOMPARE(form->State.ZView.Yc, z.Yc);
        QCOMPARE(form->State.ZView.HalfX, z.HalfX);
        QCOMPARE(form->State.ZView.HalfY, z.HalfX);
        QCOMPARE(form->State.Px, parameter.X);
        QCOMPARE(form->State.Py, parameter.Y);
        QCOMPARE(QPoint(form->State.MarkX, form->State.MarkY), marker);
        // A plane counts as drawn when its pixels differ from the snapshot, which the channel
        // clicks guarantee for any redraw.
        QCOMPARE(FirstDifference(Screen(), before, kPPlane).isEmpty(), !pDrawn);
        QCOMPARE(FirstDifference(Screen(), before, kZPlane).isEmpty(), !zDrawn);
        const test::HeadlessPlanes expected = Expected();
        // A drawn plane must also equal the headless render of the new state.
        if (pDrawn) {
            QCOMPARE(FirstDifference(Screen(), expected.window.Image(), kPPlane), QString());
        }
        if (zDrawn) {
            QCOMPARE(FirstDifference(Screen(), expected.window.Image(), kZPlane), QString());
        }
        // Every row leaves both redraw flags set.
        QCOMPARE(form->State.RedrawP, true);
        QCOMPARE(form->State.RedrawZ, true);
    }

    // The default choice halves the P view around (0, 0). This gives XMin = 0 - 0.75, StepX = 1.5
    // / 400 and StepY = -1.5 / 300, negative because rows grow downward.
    void zoomingInTheDefaultViewDerivesTheHalvedView()
    {
        Press(Qt::LeftButton, 350, 290);
        QCOMPARE(form->State.PView.XMin, Real(-0.75L));
        QCOMPARE(form->State.PView.YMin, Real(-0.75L));
        QCOMPARE(form->State.PView.StepX, Real(0.00375L));
        QCOMPARE(form->State.PView.StepY, Real(-0.005L));
    }

    void zoomOutWorksOnlyBelowTheHomeHalfWidth_data()
    {
        QTest::addColumn<QString>("zoomIn");
        QTest::addColumn<QString>("zoomOut");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<double>("after");
        // For P, 1.5 is halved to 0.75 and then multiplied by 10, giving 7.5. For Z, 2 is halved
        // to 1 and then multiplied by 5, giving 5.
        QTest::newRow("P: 1/2 then 10") << "RadioButton1" << "RadioButton8" << QPoint(350, 290) << 7.5;
        QTest::newRow("Z: 1/2 then 5") << "RadioButton3" << "RadioButton11" << QPoint(730, 280) << 5.0;
    }

    void zoomOutWorksOnlyBelowTheHomeHalfWidth()
    {
        QFETCH(QString, zoomIn);
        QFETCH(QString, zoomOut);
        QFETCH(QPoint, at);
        QFETCH(double, after);
        // P plane pixels end at column 450 and Z plane pixels start at 630, so column 600 splits
        // them.
        const bool zPlane = at.x() > 600;
        const auto half = [&] { return zPlane ? form->State.ZView.HalfX : form->State.PView.HalfX; };
        const Real home = half();
        QTest::mouseClick(Radio(zoomOut), Qt::LeftButton);
        Press(Qt::LeftButton, at.x(), at.y());
        QCOMPARE(half(), home);  // not below the home half-width: only recentred
        QTest::mouseClick(Radio(zoomIn), Qt::LeftButton);
        Press(Qt::LeftButton, at.x(), at.y());
        QTest::mouseClick(Radio(zoomOut), Qt::LeftButton);
        // Starting from a half-width below home, the zoom-out is allowed even though the result
        // passes the home half-width.
        Press(Qt::LeftButton, at.x(), at.y());
        QCOMPARE(half(), Real(after));
        Press(Qt::LeftButton, at.x(), at.y());
        QCOMPARE(half(), Real(after));  // refused from above the home half-width
    }

    void bothPressesOfADoubleClickCount()
    {
        // The double click goes to the window handle, so the surface point is mapped into the
        // form's coordinates.
        const QPoint at = form->ClientSurface->mapTo(form.get(), QPoint(300, 290));
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, at);
        // Both presses halve the half-width: 1.5 to 0.75 to 0.375.
        QCOMPARE(form->State.PView.HalfX, Real(0.375L));
        // The second press recentres on the point under the same pixel of the zoomed view.
        PlaneView once = form->State.PView;
        // After the first press the centre is 250 * 0.0075 - 2.25 = -0.375. DeriveView refreshes
        // the limits and steps, and pixel 300 then maps to -0.375 + 50 * 0.00375 = -0.1875.
        once.Xc = HomePPoint(300, 290).X;
        once.Yc = 0;
        once.HalfX = once.HalfY = 0.75L;
        DeriveView(once);
        QCOMPARE(form->State.PView.Xc, PixelToPlane(once, 300, 290).X);
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs each private slot as a
// test.
QTEST_MAIN(Form1ExploreTest)
#include "tst_form1_explore.moc"
