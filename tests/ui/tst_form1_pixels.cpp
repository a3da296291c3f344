// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// What the window shows: the frames before the first Start, the planes after it exactly as
// the renderers draw them headless, the Julia image, and the degree over the letter Z.

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "FormFixture.h"
#include "HeadlessPlanes.h"
#include "PictureHolder.h"

using namespace vortane;

namespace {

constexpr QRect kDegreeSpot(348, 42, 8, 12);  // where the degree digit stands over Label7

using test::FirstDifference;
using test::kPPlane;
using test::kZPlane;

// Builds the expected pictures with a fresh ReferenceEngine at degree 2, the value the degree
// control holds after the first Start. Each Channels triple gives one plane's three channel boxes:
// CheckBox1 to CheckBox3 for P, and CheckBox7 to CheckBox9 for Z. The tests below pair their
// clicks with these values.
test::HeadlessPlanes RenderHeadless(const ExplorerState& state, Channels p, Channels z)
{
    ReferenceEngine engine;
    return test::RenderHeadless(state, 2, p, z, engine);
}

// Counts pixels whose gray level is below 128. QRect's right() and bottom() are the last column
// and row, hence the <= bounds. An 8x12 area such as kDegreeSpot yields at most 96.
int DarkPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return dark;
}

}  // namespace

// Each test gets a newly shown form in init() and loses it in cleanup(), so clicks and state never
// carry from one test to the next.
class Form1PixelsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // The window's picture once the draws started so far have ended.
    const QImage& Screen()
    {
        test::Settle(*form);
        return form->ClientSurface->Picture();
    }

private slots:
    void init() { form = test::ShownForm(); }
    void cleanup() { form.reset(); }

    // Screen() settles the form again on every call, including once per pixel in the loops. The
    // loops stop at the first pixel of either plane that is not white and report its coordinates.
    void framesBeforeTheFirstStart()
    {
        const QRgb white = qRgb(255, 255, 255);
        const QRgb gray = qRgb(128, 128, 128);
        QCOMPARE(Screen().pixel(451, 139), white);
        QCOMPARE(Screen().pixel(831, 179), white);
        QCOMPARE(Screen().pixel(49, 441), gray);
        QCOMPARE(Screen().pixel(629, 381), gray);
        // Paired with the white pixel one column to its right, this pins the white area's left
        // edge between x 450 and x 451.
        QCOMPARE(Screen().pixel(450, 139), gray);
        QCOMPARE(Screen().pixel(451, 441), white);
        for (const QRect& plane : {kPPlane, kZPlane}) {
            for (int y = plane.top(); y <= plane.bottom(); ++y) {
                for (int x = plane.left(); x <= plane.right(); ++x) {
                    if (Screen().pixel(x, y) != white) {
                        QFAIL(qPrintable(QStringLiteral("(%1, %2) is not white").arg(x).arg(y)));
                    }
                }
            }
        }
    }

    void startShowsBothPlanesAsTheHeadlessRendererDrawsThem()
    {
        // The expectation comes from a freshly initialised state, not from form->State, so
        // anything Start changes in the state must still draw the same planes.
        ExplorerState initial;
        InitExplorerState(initial);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // {1, 1, 0} for both planes matches the boxes the first Start leaves checked: CheckBox1
        // and CheckBox2 but not CheckBox3, and CheckBox7 and CheckBox8 but not CheckBox9.
        const test::HeadlessPlanes expected = RenderHeadless(initial, {1, 1, 0}, {1, 1, 0});
        // The P plane with its marker disc, and the Z plane.
        const QString p = FirstDifference(Screen(), expected.window.Image(), kPPlane);
        QVERIFY2(p.isEmpty(), qPrintable(p));
        const QString z = FirstDifference(Screen(), expected.window.Image(), kZPlane);
        QVERIFY2(z.isEmpty(), qPrintable(z));
        QVERIFY(test::Settle(*form));
        QVERIFY(form->Image1->Picture() != nullptr);
        // The Julia picture is converted to one format before it is compared with the headless
        // Julia image.
        QCOMPARE(form->Image1->Picture()->convertToFormat(QImage::Format_RGB32), expected.julia.Image());
        // The frames are untouched.
        QCOMPARE(Screen().pixel(49, 441), qRgb(128, 128, 128));
        QCOMPARE(Screen().pixel(831, 179), qRgb(255, 255, 255));
    }

    void theDegreeShowsOverTheLetterZ()
    {
        // No dark pixel before Start and at least one after it means the degree digit is drawn
        // only once Start has run.
        QCOMPARE(DarkPixels(Screen(), kDegreeSpot), 0);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(DarkPixels(Screen(), kDegreeSpot) > 0);
    }

    void fullRepaintAfterStartRedrawsBothPlanesFromTheCurrentState()
    {
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // A channel box changed without a redraw since: the next full repaint uses it.
        QTest::mouseClick(form->CheckBox3, Qt::LeftButton);
        // CheckBox3 switches on P's third channel and CheckBox7 switches off Z's first, which
        // gives the {1, 1, 1} and {0, 1, 0} used below.
        QTest::mouseClick(form->CheckBox7, Qt::LeftButton);
        // The state is copied before the repaint, so the expectation uses exactly the channels the
        // repaint reads.
        ExplorerState state = form->State;
        form->ClientSurface->Rebuild();
        const test::HeadlessPlanes expected = RenderHeadless(state, {1, 1, 1}, {0, 1, 0});
        const QString p = FirstDifference(Screen(), expected.window.Image(), kPPlane);
        QVERIFY2(p.isEmpty(), qPrintable(p));
        const QString z = FirstDifference(Screen(), expected.window.Image(), kZPlane);
        QVERIFY2(z.isEmpty(), qPrintable(z));
        QCOMPARE(Screen().pixel(49, 441), qRgb(128, 128, 128));
    }

    void laterStartsRedrawWhatTheFlagsSay()
    {
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QTest::mouseClick(form->CheckBox3, Qt::LeftButton);
        QTest::mouseClick(form->CheckBox9, Qt::LeftButton);
        // RedrawZ is cleared by hand, so this Start should redraw only the P plane.
        form->State.RedrawZ = false;  // as a P-plane slider leaves it
        QVERIFY(test::Settle(*form));
        const QImage julia = form->Image1->Picture()->copy();
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        const test::HeadlessPlanes expected = RenderHeadless(form->State, {1, 1, 1}, {1, 1, 1});
        QVERIFY(FirstDifference(Screen(), expected.window.Image(), kPPlane).isEmpty());
        // The Z plane must differ from an all-channel rendering, because it still shows the
        // earlier drawing made before CheckBox9 was ticked.
        QVERIFY(!FirstDifference(Screen(), expected.window.Image(), kZPlane).isEmpty());
        QCOMPARE(*form->Image1->Picture(), julia);
        // After this Start both redraw flags are back to true.
        QVERIFY(form->State.RedrawP && form->State.RedrawZ);
    }
};

QTEST_MAIN(Form1PixelsTest)
#include "tst_form1_pixels.moc"
