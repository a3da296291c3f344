// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The platform layer under the window: the surface's canvas, the full repaint, presses,
// label wrapping, the spin edit, the sliders and the confirmation box.

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QThread>
#include <vector>

#include "ConfirmBox.h"
#include "ExplorerState.h"
#include "LabelWrap.h"
#include "ModalDriver.h"
#include "PaintedControls.h"
#include "PlaneRenderer.h"
#include "SpinEdit.h"
#include "Surface.h"
#include "SurfaceCanvas.h"
#include "TrackBar.h"
#include "WindowFonts.h"

using namespace vortane;

namespace {

QRgb Rgb(Colour c)
{
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

constexpr QRgb kFill = qRgb(1, 2, 3);

struct CanvasFixture {
    QImage image{1016, 718, QImage::Format_RGB32};
    std::vector<QRect> flushes;
    int scheduled = 0;
    SurfaceCanvas canvas{image, [this](const QRect& r) { flushes.push_back(r); }, [this] { ++scheduled; }};

    CanvasFixture() { image.fill(kFill); }
};

}  // namespace

class SurfaceTest : public QObject {
    Q_OBJECT

private slots:
    void pixelsLandAtOnceWithTheirColour()
    {
        CanvasFixture f;
        f.canvas.SetPixel(10, 20, 0x00332211);  // red 0x11, green 0x22, blue 0x33
        f.canvas.SetPixel(-1, 5, clWhite);
        f.canvas.SetPixel(1016, 5, clWhite);
        f.canvas.SetPixel(5, 718, clWhite);
        QCOMPARE(f.image.pixel(10, 20), qRgb(0x11, 0x22, 0x33));
        QCOMPARE(f.canvas.TakeDirty(), QRect(10, 20, 1, 1));
        QCOMPARE(f.scheduled, 1);
        // Writes outside the client area are dropped and leave nothing to show.
        QCOMPARE(f.image.pixel(0, 5), kFill);
        QCOMPARE(f.canvas.TakeDirty(), QRect());
    }

    void theFramesAreSunken()
    {
        CanvasFixture f;
        ExplorerState state;
        InitExplorerState(state);
        PaintFrames(state, f.canvas);
        const QRgb white = Rgb(clWhite);
        const QRgb gray = Rgb(clGray);
        struct Span {
            int x0, y0, x1, y1;
            QRgb colour;
        };
        // Each plane: gray left column and top row, white right column and bottom row, white inside.
        for (const auto& [l, t, r, b] : {std::array{50, 140, 450, 440}, std::array{630, 180, 830, 380}}) {
            const Span spans[] = {
                {l - 1, t - 1, l - 1, b + 1, gray}, {l - 1, t - 1, r, t - 1, gray},   {r + 1, t - 1, r + 1, b + 1, white},
                {l, b + 1, r + 1, b + 1, white},    {l, t, r, b, white},
            };
            for (const Span& s : spans) {
                for (int y = s.y0; y <= s.y1; ++y) {
                    for (int x = s.x0; x <= s.x1; ++x) {
                        if (f.image.pixel(x, y) != s.colour) {
                            QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
                        }
                    }
                }
            }
            // Nothing outside the frame is touched.
            QCOMPARE(f.image.pixel(l - 2, t - 2), kFill);
            QCOMPARE(f.image.pixel(r + 2, b + 2), kFill);
        }
        QCOMPARE(f.image.pixel(451, 139), white);
        QCOMPARE(f.image.pixel(831, 179), white);
        QCOMPARE(f.image.pixel(49, 441), gray);
        QCOMPARE(f.image.pixel(629, 381), gray);
    }

    void textCellsAreOpaque()
    {
        CanvasFixture f;
        f.canvas.SetBrushColor(clWhite);
        f.canvas.SetFontColor(clBlack);
        f.canvas.SetFontHeight(16);
        f.canvas.SetFontBold(true);
        f.canvas.TextOut(100, 100, " Px =                ");
        const QRect cells = f.canvas.TakeDirty();
        QCOMPARE(cells.topLeft(), QPoint(100, 100));
        QVERIFY(cells.height() <= 16);
        int black = 0;
        for (int y = cells.top(); y <= cells.bottom(); ++y) {
            for (int x = cells.left(); x <= cells.right(); ++x) {
                const QRgb p = f.image.pixel(x, y);
                QVERIFY2(p != kFill, "every pixel of the cells is painted");
                black += p == qRgb(0, 0, 0) ? 1 : 0;
            }
        }
        QVERIFY(black > 0);
        // A line of blanks over it erases the glyphs.
        f.canvas.TextOut(100, 100, "                     ");
        for (int y = cells.top(); y <= cells.bottom(); ++y) {
            for (int x = cells.left() + 1; x < cells.left() + cells.width() / 2; ++x) {
                QCOMPARE(f.image.pixel(x, y), Rgb(clWhite));
            }
        }
    }

    void tinyCellsGetTheSmallestReadableSize()
    {
        QCOMPARE(CanvasFont(6, true), CanvasFont(kSmallestCanvasCell, true));
        QVERIFY(QFontMetrics(CanvasFont(16, true)).height() <= 16);
        QVERIFY(QFontMetrics(CanvasFont(16, true)).height() > QFontMetrics(CanvasFont(6, true)).height());
    }

    void ellipseBoxExcludesItsRightAndBottomEdges()
    {
        CanvasFixture f;
        f.canvas.SetPenColor(clRed);
        f.canvas.SetBrushColor(clRed);
        f.canvas.Ellipse(345, 295, 355, 285);  // the marker disc at (350, 290), corners in either order
        int minX = 9999, maxX = -1, minY = 9999, maxY = -1;
        for (int y = 270; y < 310; ++y) {
            for (int x = 330; x < 370; ++x) {
                if (f.image.pixel(x, y) == Rgb(clRed)) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        }
        QCOMPARE(QRect(QPoint(minX, minY), QPoint(maxX, maxY)), QRect(345, 285, 10, 10));
        QCOMPARE(f.image.pixel(350, 290), Rgb(clRed));
    }

    // A read-out pair (a label with blanks, then the label with its value) at one place,
    // with other text elsewhere in between, as the renderers write them.
    void aTextCellShowsOnlyItsLatestPair_data()
    {
        QTest::addColumn<QStringList>("earlier");
        QTest::newRow("a longer value") << QStringList{" d P = 0.0001831", " d P = 9.155E-5"};
        QTest::newRow("a shorter value") << QStringList{" d P = 3"};
        QTest::newRow("the same value") << QStringList{" d P = 1.5"};
    }

    void aTextCellShowsOnlyItsLatestPair()
    {
        QFETCH(QStringList, earlier);
        const auto pair = [](SurfaceCanvas& canvas, const QString& value) {
            canvas.SetBrushColor(clWhite);
            canvas.SetFontHeight(6);
            canvas.SetFontBold(true);
            canvas.TextOut(304, 515, " d P =               ");
            canvas.TextOut(304, 515, value.toStdString());
            canvas.TextOut(348, 42, "2 ");
        };
        QImage backdrop(1016, 718, QImage::Format_RGB32);
        backdrop.fill(kFill);
        backdrop.setPixel(390, 520, qRgb(200, 0, 0));  // something of the window's own under the cell
        CanvasFixture used;
        CanvasFixture fresh;
        used.image = backdrop.copy();
        fresh.image = backdrop.copy();
        used.canvas.SetBackdrop(&backdrop);
        fresh.canvas.SetBackdrop(&backdrop);
        for (const QString& value : earlier) {
            pair(used.canvas, value);
        }
        pair(used.canvas, QStringLiteral(" d P = 1.5"));
        pair(fresh.canvas, QStringLiteral(" d P = 1.5"));
        QCOMPARE(used.image, fresh.image);
    }

    void pixelsUnderAnEllipseComeBackWhenItsPlaneIsDrawnAgain()
    {
        CanvasFixture f;
        for (int x = 40; x < 60; ++x) {
            f.canvas.SetPixel(x, 290, clGray);  // a frame line under the disc's left part
        }
        const QImage before = f.image.copy();
        f.canvas.SetPenColor(clWhite);
        f.canvas.SetBrushColor(clWhite);
        f.canvas.Ellipse(47, 295, 57, 285);
        QCOMPARE(f.image.pixel(49, 290), Rgb(clWhite));
        // Pixels set elsewhere leave the disc alone.
        f.canvas.SetPixel(100, 100, clBlack);
        f.canvas.SetPixel(46, 290, clBlack);
        QCOMPARE(f.image.pixel(49, 290), Rgb(clWhite));
        // The first pixel inside its box (x 47 to 56, y 285 to 294): everything under the
        // disc comes back, but that pixel.
        f.canvas.SetPixel(50, 294, clBlack);
        QImage expected = before.copy(47, 285, 10, 10);
        expected.setPixel(50 - 47, 294 - 285, Rgb(clBlack));
        QCOMPARE(f.image.copy(47, 285, 10, 10), expected);
        QCOMPARE(f.image.pixel(49, 290), Rgb(clGray));
        // Only once: a second pixel inside the box puts nothing back.
        f.canvas.SetPixel(49, 290, clRed);
        f.canvas.SetPixel(50, 293, clBlack);
        QCOMPARE(f.image.pixel(49, 290), Rgb(clRed));
    }

    void longDrawsReachTheScreenWhileTheyRun()
    {
        CanvasFixture f;
        constexpr int kColumn = SurfaceCanvas::kPixelsPerClockCheck;
        for (int i = 0; i < kColumn; ++i) {
            f.canvas.SetPixel(50, 440 - i, clWhite);
        }
        QThread::msleep(SurfaceCanvas::kFlushIntervalMs + 20);
        for (int i = 0; i < kColumn; ++i) {
            f.canvas.SetPixel(51, 440 - i, clWhite);
        }
        // The interval has passed by the end of the second column: it reached the screen
        // while the drawing went on, and the picture is not flushed at every pixel.
        QVERIFY(!f.flushes.empty());
        QVERIFY(f.flushes.size() <= 2);
        QVERIFY(f.flushes.back().contains(QRect(51, 440 - kColumn + 1, 1, kColumn)));
        QCOMPARE(f.canvas.TakeDirty(), QRect());
        // One request to show what remains, for each run of drawing since the last flush.
        f.canvas.SetPixel(52, 300, clWhite);
        QCOMPARE(f.scheduled, int(f.flushes.size()) + 1);
        QCOMPARE(f.canvas.TakeDirty(), QRect(52, 300, 1, 1));
    }

    void fullRepaintFillsThenRunsTheHandlerThenPaintsLabels()
    {
        Surface surface;
        surface.SetWindowColour(QColor(227, 227, 227));
        const QRect plate(20, 20, 60, 23);
        surface.AddPainted(std::make_unique<PaintedLabel>(QStringLiteral("Plate"), plate, QStringLiteral("  "),
                                                          LabelFont{SansFont(11), 23}, QColor(Qt::white), false));
        int runs = 0;
        surface.SetPaintHandler([&] {
            ++runs;
            QCOMPARE(surface.Picture().pixel(500, 500), qRgb(227, 227, 227));
            surface.WindowCanvas().SetPixel(25, 25, clRed);    // under the label
            surface.WindowCanvas().SetPixel(500, 500, clRed);  // on the bare window
        });
        surface.show();
        QCOMPARE(runs, 1);
        QCOMPARE(surface.Picture().pixel(25, 25), qRgb(255, 255, 255));
        QCOMPARE(surface.Picture().pixel(500, 500), qRgb(255, 0, 0));
        // Drawing from a handler afterwards lands on top of the label.
        surface.WindowCanvas().SetPixel(25, 25, clRed);
        QCOMPARE(surface.Picture().pixel(25, 25), qRgb(255, 0, 0));
        // Hiding and showing again keeps the picture: no second full repaint.
        surface.hide();
        surface.show();
        QCOMPARE(runs, 1);
        QCOMPARE(surface.Picture().pixel(25, 25), qRgb(255, 0, 0));
    }

    void pressesReachTheWindowWithButtonAndPosition_data()
    {
        QTest::addColumn<Qt::MouseButton>("qtButton");
        QTest::addColumn<int>("expected");
        QTest::newRow("left") << Qt::LeftButton << int(MouseButton::Left);
        QTest::newRow("right") << Qt::RightButton << int(MouseButton::Right);
        QTest::newRow("middle") << Qt::MiddleButton << int(MouseButton::Middle);
    }

    void pressesReachTheWindowWithButtonAndPosition()
    {
        QFETCH(Qt::MouseButton, qtButton);
        QFETCH(int, expected);
        Surface surface;
        surface.show();
        QSignalSpy spy(&surface, &Surface::MousePressed);
        QTest::mousePress(&surface, qtButton, {}, QPoint(351, 291));
        QTest::mouseRelease(&surface, qtButton, {}, QPoint(351, 291));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(int(spy.at(0).at(0).value<MouseButton>()), expected);
        QCOMPARE(spy.at(0).at(1).toInt(), 351);
        QCOMPARE(spy.at(0).at(2).toInt(), 291);
    }

    void everyPressOfADoubleClickCounts()
    {
        Surface surface;
        surface.show();
        QSignalSpy spy(&surface, &Surface::MousePressed);
        QTest::mouseDClick(surface.windowHandle(), Qt::LeftButton, {}, QPoint(100, 200));
        QCOMPARE(spy.size(), 2);
    }

    void wrappedCaptions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QStringList>("visible");  // the lines with text, blanks trimmed ("" for a blank line)
        const QString scaleP = QStringLiteral(
            "100                      300                    1000                  3000                 10000      "
            "         30000            100000 ");
        const QString scaleZ = QStringLiteral(
            "10                          30                        100                      300                    "
            "1000                  3000                 10000");
        QTest::newRow("MNmax scale") << scaleP << 42 << SansFont(13)
                                     << QStringList{"100", "", "300", "", "1000", "", "3000", "", "10000", "",
                                                    "30000", "", "100000"};
        QTest::newRow("JNmax scale") << scaleZ << 42 << SansFont(13)
                                     << QStringList{"10", "", "30", "", "100", "", "300", "", "1000", "", "3000", "",
                                                    "10000"};
        QTest::newRow("legend") << QStringLiteral("     2 Mandelbrot Set    3,4,...Analogous Sets") << 135
                                << SerifFont(16) << QStringList{"2 Mandelbrot Set", "3,4,...Analogous Sets"};
        QTest::newRow("letter Z") << QStringLiteral("            Z") << 45 << SerifFont(21) << QStringList{"", "Z"};
        QTest::newRow("plate") << QStringLiteral("  MNmax   ") << 88 << SerifFont(21) << QStringList{"MNmax"};
    }

    void wrappedCaptions()
    {
        QFETCH(QString, caption);
        QFETCH(int, width);
        QFETCH(QFont, font);
        QFETCH(QStringList, visible);
        const QStringList lines = PaintedLabel(QStringLiteral("L"), QRect(0, 0, width, 10), caption,
                                               LabelFont{font, 16}, std::nullopt, true)
                                      .Lines();
        QStringList trimmed;
        for (const QString& line : lines) {
            trimmed << line.trimmed();
        }
        QCOMPARE(trimmed, visible);
    }

    void scaleNumbersStandTwoLinesApart()
    {
        // 13 lines of 16 pixels: 208 pixels, the numbers 32 pixels apart.
        const PaintedLabel scale(QStringLiteral("Label4"), QRect(528, 192, 42, 208),
                                 QStringLiteral("100                      300                    1000                  "
                                                "3000                 10000               30000            100000 "),
                                 LabelFont{SansFont(13), 16}, std::nullopt, true);
        QCOMPARE(scale.Geometry(), QRect(528, 192, 42, 208));
    }

    void spinEditSteps_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("changes");
        QTest::addColumn<int>("beeps");
        QTest::newRow("up") << false << 2 << int(Qt::Key_Up) << 3 << 1 << 0;
        QTest::newRow("down") << false << 4 << int(Qt::Key_Down) << 3 << 1 << 0;
        QTest::newRow("up at 6") << false << 6 << int(Qt::Key_Up) << 6 << 0 << 0;
        QTest::newRow("down at 2") << false << 2 << int(Qt::Key_Down) << 2 << 0 << 0;
        QTest::newRow("page up moves nothing") << false << 2 << int(Qt::Key_PageUp) << 2 << 0 << 0;
        QTest::newRow("typed digit") << false << 2 << int(Qt::Key_5) << 2 << 0 << 1;
        QTest::newRow("read-only up") << true << 2 << int(Qt::Key_Up) << 2 << 0 << 1;
        QTest::newRow("read-only down") << true << 4 << int(Qt::Key_Down) << 4 << 0 << 1;
    }

    void spinEditSteps()
    {
        QFETCH(bool, readOnly);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, value);
        QFETCH(int, changes);
        QFETCH(int, beeps);
        SpinEdit spin;
        spin.setRange(2, 6);
        spin.setValue(start);
        spin.SetReadOnly(readOnly);
        spin.show();
        QSignalSpy changed(&spin, &QSpinBox::valueChanged);
        QSignalSpy refused(&spin, &SpinEdit::Refused);
        QTest::keyClick(&spin, Qt::Key(key));
        QCOMPARE(spin.value(), value);
        QCOMPARE(changed.size(), changes);
        QCOMPARE(refused.size(), beeps);
    }

    void spinEditButtonsStepByOne()
    {
        SpinEdit spin;
        spin.setRange(2, 6);
        spin.setValue(2);
        spin.stepBy(10);
        QCOMPARE(spin.value(), 3);
        spin.SetReadOnly(true);
        QSignalSpy refused(&spin, &SpinEdit::Refused);
        spin.stepBy(1);
        QCOMPARE(spin.value(), 3);
        QCOMPARE(refused.size(), 1);
    }

    void verticalSlidersHaveTheirMinimumAtTheTop()
    {
        TrackBar slider(Qt::Vertical);
        slider.setGeometry(0, 0, 45, 224);
        slider.setRange(16, 40);
        slider.setPageStep(1);
        slider.setValue(28);
        slider.show();
        // The style's absolute-set button puts the thumb where the channel is pressed.
        const auto absolute = Qt::MouseButton(slider.style()->styleHint(QStyle::SH_Slider_AbsoluteSetButtons));
        QVERIFY(absolute != Qt::NoButton);
        QTest::mouseClick(&slider, absolute, {}, QPoint(22, 1));
        QCOMPARE(slider.value(), 16);
        QTest::mouseClick(&slider, absolute, {}, QPoint(22, 222));
        QCOMPARE(slider.value(), 40);
        // The Up key moves the thumb up, towards the minimum, one position at a time.
        slider.setValue(20);
        QTest::keyClick(&slider, Qt::Key_Up);
        QCOMPARE(slider.value(), 19);
    }

    void confirmationAnswers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Enter") << "enter" << true;
        QTest::newRow("&Yes") << "yes" << true;
        QTest::newRow("&No") << "no" << false;
        QTest::newRow("Esc") << "escape" << false;
        QTest::newRow("close box") << "close" << false;
    }

    void confirmationAnswers()
    {
        QFETCH(QString, how);
        QFETCH(bool, yes);
        QString caption, text;
        QStringList buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        test::WhenModalShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons()) {
                buttons << b->text();
            }
            QCOMPARE(box->defaultButton()->text(), QStringLiteral("&Yes"));
            QCOMPARE(box->escapeButton()->text(), QStringLiteral("&No"));
            if (how == "enter") {
                QTest::keyClick(box, Qt::Key_Return);
            } else if (how == "escape") {
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (how == "close") {
                box->close();
            } else {
                for (QAbstractButton* b : box->buttons()) {
                    if (b->text() == (how == "yes" ? "&Yes" : "&No")) {
                        b->click();
                    }
                }
            }
        });
        QCOMPARE(AskConfirmation(nullptr, QStringLiteral("Are you sure?")), yes);
        QCOMPARE(caption, QStringLiteral("Confirm"));
        QCOMPARE(text, QStringLiteral("Are you sure?"));
        QCOMPARE(icon, QMessageBox::Question);
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"&No", "&Yes"}));
    }
};

QTEST_MAIN(SurfaceTest)
#include "tst_surface.moc"
