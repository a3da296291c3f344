// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The explorer window keeps what it shows consistent with what it was told: the panel does
// not jump when the first point is shown, the Julia pane never shows a point of another view,
// a refusal is not left standing once a good value is applied, a resized view keeps its
// region, the first window fits a scaled screen, the renderer is found from the build tree, a
// new view shows the old picture moved to it at once, and nothing interim is copied.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <memory>

#include "DepthLimit.h"
#include "ExploreCanvas.h"
#include "ExploreDrawing.h"
#include "ExplorePanel.h"
#include "ExploreTestWindow.h"
#include "ExploreWindow.h"
#include "PictureDescription.h"

using namespace vortane;

namespace {

constexpr int kSettle = 60000;

bool SameBits(Real a, Real b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

// A picture whose every pixel tells where it is: red the column, green the row.
QImage WhereImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int v = 0; v < height; ++v) {
        for (int u = 0; u < width; ++u) {
            image.setPixel(u, v, qRgb(u, v, 7));
        }
    }
    return image;
}

}  // namespace

class ExploreConsistencyTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::ExploreTestWindow> harness_;

    ExploreWindow& Open(QSize size = QSize(900, 700)) { return harness_->Open(size); }
    bool Settle() { return harness_->Settle(); }

    // Resizes the window and waits until the view has taken the canvas's new size.
    bool ResizeTo(QSize size)
    {
        harness_->Window().resize(size);
        // The panel's scroll bar may come or go once the layout has settled, changing the
        // canvas again: the view has followed when its size stays the canvas's for a while.
        const auto follows = [this] {
            const QSize device = harness_->Window().Canvas()->DeviceSize();
            return harness_->Window().View().Width() == device.width() && harness_->Window().View().Height() == device.height();
        };
        for (int settled = 0; settled < 5;) {
            QTest::qWait(20);
            settled = follows() ? settled + 1 : 0;
        }
        return follows();
    }

private slots:
    void init()
    {
        harness_ = std::make_unique<test::ExploreTestWindow>();
        QVERIFY(harness_->Valid());
    }

    void cleanup() { harness_.reset(); }

    void firstPointKeepsTheButtonsInPlace()
    {
        ExploreWindow& window = Open();
        QVERIFY(window.Panel()->parameter->text().isEmpty());
        const QPoint buttonAt = window.Panel()->openJulia->mapTo(window.Panel(), QPoint(0, 0));
        QTest::mouseMove(window.Canvas(), QPoint(120, 90));
        QVERIFY(QTest::qWaitFor([&] { return !window.Panel()->parameter->text().isEmpty(); }, kSettle));
        QApplication::processEvents();
        QCOMPARE(window.Panel()->openJulia->mapTo(window.Panel(), QPoint(0, 0)), buttonAt);
        // The longest line, a pinned parameter, takes no more room.
        QTest::mouseClick(window.Canvas(), Qt::LeftButton, {}, QPoint(201, 151));
        QVERIFY(window.Pinned().has_value());
        QVERIFY(window.Panel()->parameter->text().startsWith(QStringLiteral("Pinned: ")));
        QApplication::processEvents();
        QCOMPARE(window.Panel()->openJulia->mapTo(window.Panel(), QPoint(0, 0)), buttonAt);
    }

    void juliaPaneShowsNoPointOfAnotherView_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("inView");
        // Another degree: the old degree's set no longer belongs to the view.
        QTest::newRow("degree 3") << QStringLiteral("vortane-render --plane p --degree 3 --centre=0,0 --half=1.5") << false;
        // The same degree far from the old point.
        QTest::newRow("elsewhere") << QStringLiteral("vortane-render --plane p --degree 2 --centre=0.3,0.5 --half=0.01") << false;
        // The same degree with the old point still in view: the pane keeps it.
        QTest::newRow("still in view") << QStringLiteral("vortane-render --plane p --degree 2 --centre=-0.5,0 --half=2") << true;
    }

    void juliaPaneShowsNoPointOfAnotherView()
    {
        QFETCH(QString, line);
        QFETCH(bool, inView);
        ExploreWindow& window = Open();
        QTest::mouseMove(window.Canvas(), QPoint(120, 90));
        QVERIFY(Settle());
        const PlanePoint hovered = window.View().PointAt(120, 90);
        QCOMPARE(window.JuliaDrawing()->Place().degree, 2);
        // The pointer leaves the view for the panel's Paste button.
        QTest::mouseMove(window.Panel()->paste);
        QVERIFY(window.PasteView(line));
        QVERIFY(Settle());
        if (inView) {
            QVERIFY(SameBits(window.JuliaDrawing()->Place().px, hovered.X));
            QVERIFY(window.Panel()->parameter->text().contains(QString::fromStdString(ExactDecimal(hovered.X))));
            QVERIFY(!window.Panel()->julia->pixmap().isNull());
        } else {
            QVERIFY2(window.Panel()->parameter->text().isEmpty(), qPrintable(window.Panel()->parameter->text()));
            QVERIFY(window.Panel()->julia->pixmap().isNull());
            // The next point under the pointer is drawn at the view's degree.
            QTest::mouseMove(window.Canvas(), QPoint(50, 60));
            QVERIFY(Settle());
            QCOMPARE(window.JuliaDrawing()->Place().degree, window.View().Place().degree);
            QVERIFY(!window.Panel()->parameter->text().isEmpty());
        }
    }

    void pinnedParameterFollowsANewDegree()
    {
        ExploreWindow& window = Open();
        QTest::mouseClick(window.Canvas(), Qt::LeftButton, {}, QPoint(200, 150));
        QVERIFY(window.Pinned().has_value());
        const PlanePoint pinned = *window.Pinned();
        QVERIFY(Settle());
        window.Panel()->degree->setText(QStringLiteral("4"));
        QTest::keyClick(window.Panel()->degree, Qt::Key_Return);
        QCOMPARE(window.View().Place().degree, 4);
        QVERIFY(Settle());
        QCOMPARE(window.JuliaDrawing()->Place().degree, 4);
        QVERIFY(SameBits(window.JuliaDrawing()->Place().px, pinned.X) && SameBits(window.JuliaDrawing()->Place().py, pinned.Y));
    }

    void goodValueClearsTheRefusal()
    {
        ExploreWindow& window = Open();
        ExplorePanel* panel = window.Panel();
        panel->limit->setText(QStringLiteral("0"));
        QTest::keyClick(panel->limit, Qt::Key_Return);
        QVERIFY(window.StatusText().startsWith(QStringLiteral("limit")));
        panel->limit->setText(QStringLiteral("250"));
        QTest::keyClick(panel->limit, Qt::Key_Return);
        QCOMPARE(window.View().Place().limit, 250);
        QVERIFY2(window.StatusText().isEmpty(), qPrintable(window.StatusText()));
    }

    void resizingKeepsTheRegionInView_data()
    {
        QTest::addColumn<QSize>("other");
        QTest::newRow("wider") << QSize(1250, 700);
        QTest::newRow("narrower") << QSize(600, 700);
        QTest::newRow("taller") << QSize(900, 1000);
        QTest::newRow("smaller") << QSize(700, 500);
    }

    void resizingKeepsTheRegionInView()
    {
        QFETCH(QSize, other);
        ExploreWindow& window = Open();
        // A view of its own, so that the resizes below start from it.
        QVERIFY(window.PasteView(QStringLiteral("vortane-render --plane p --degree 2 --centre=-0.5,0.125 --half=1.25")));
        const QSize first = window.size();
        const ExplorePlace start = window.View().Place();
        const PlaneView before = window.View().View();
        QVERIFY(ResizeTo(other));
        const PlaneView after = window.View().View();
        QVERIFY(SameBits(window.View().Place().xc, start.xc) && SameBits(window.View().Place().yc, start.yc));
        QVERIFY(after.XMin <= before.XMin && after.XMax >= before.XMax);
        QVERIFY(after.YMin <= before.YMin && after.YMax >= before.YMax);
        // Back at the first size: the first region again, not one grown by the round trip,
        // also after a second step through the other size.
        QVERIFY(ResizeTo(first));
        QVERIFY(SameBits(window.View().Place().half, start.half));
        QVERIFY(ResizeTo(other));
        QVERIFY(ResizeTo(first));
        QVERIFY(SameBits(window.View().Place().half, start.half));
        // A step of navigation starts a new region: the next resize keeps that one.
        window.ZoomBy(0.5L);
        const PlaneView zoomed = window.View().View();
        QVERIFY(ResizeTo(other));
        const PlaneView again = window.View().View();
        QVERIFY(again.XMin <= zoomed.XMin && again.XMax >= zoomed.XMax);
        QVERIFY(again.YMin <= zoomed.YMin && again.YMax >= zoomed.YMax);
        QVERIFY(Settle());
    }

    void firstWindowFitsTheScreen()
    {
        // No size of the test's own: the window's default, which with QT_SCALE_FACTOR=2 is
        // larger than the screen's logical size.
        ExploreWindow& window = Open(QSize());
        const QRect available = window.screen()->availableGeometry();
        QVERIFY2(available.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
    }

    void movedPictureShowsEachPlanePointWhereTheNewViewHasIt_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("du");  // the old pixel shown at new pixel (u, v) is
        QTest::addColumn<int>("dv");  // (u - du, v - dv) for a move,
        QTest::addColumn<int>("zoom");  // (c + (u - c) / zoom) about the middle pixel c for a zoom
        // The view of 101 x 81 pixels at (-0.5, 0), half-width 2: pixel steps of 1/25.
        QTest::newRow("moved right and up") << QStringLiteral("--centre=-0.9,-0.2 --half=2") << 10 << -5 << 1;
        QTest::newRow("zoomed in by 2") << QStringLiteral("--centre=-0.5,0 --half=1") << 0 << 0 << 2;
        QTest::newRow("zoomed in by 4") << QStringLiteral("--centre=-0.5,0 --half=0.5") << 0 << 0 << 4;
    }

    void movedPictureShowsEachPlanePointWhereTheNewViewHasIt()
    {
        QFETCH(QString, to);
        QFETCH(int, du);
        QFETCH(int, dv);
        QFETCH(int, zoom);
        constexpr int kWidth = 101;
        constexpr int kHeight = 81;
        ExplorePlace fromPlace;
        fromPlace.xc = -0.5L;
        fromPlace.half = 2;
        ExplorePlace toPlace = fromPlace;
        const QStringList words = to.split(QLatin1Char(' '));
        const QStringList centre = words[0].mid(9).split(QLatin1Char(','));
        toPlace.xc = std::strtold(centre[0].toLatin1().constData(), nullptr);
        toPlace.yc = std::strtold(centre[1].toLatin1().constData(), nullptr);
        toPlace.half = std::strtold(words[1].mid(7).toLatin1().constData(), nullptr);
        const QImage old = WhereImage(kWidth, kHeight);
        const QImage moved = MovedPicture(old, ViewForPlace(fromPlace, kWidth, kHeight), ViewForPlace(toPlace, kWidth, kHeight),
                                          QSize(kWidth, kHeight));
        QCOMPARE(moved.size(), old.size());
        int checked = 0;
        int gray = 0;
        for (int v = 0; v < kHeight; ++v) {
            for (int u = 0; u < kWidth; ++u) {
                int ou = u - du;
                int ov = v - dv;
                if (zoom > 1) {
                    // Only where the old pixel is a whole one; between two the nearest is either.
                    if ((u - kWidth / 2) % zoom != 0 || (v - kHeight / 2) % zoom != 0) {
                        continue;
                    }
                    ou = kWidth / 2 + (u - kWidth / 2) / zoom;
                    ov = kHeight / 2 + (v - kHeight / 2) / zoom;
                }
                if (ou < 0 || ov < 0 || ou >= kWidth || ov >= kHeight) {
                    QCOMPARE(moved.pixel(u, v), QColor(Qt::gray).rgb());
                    ++gray;
                } else {
                    QCOMPARE(moved.pixel(u, v), old.pixel(ou, ov));
                    ++checked;
                }
            }
        }
        QVERIFY(checked > 100);
        QCOMPARE(gray > 0, du != 0 || dv != 0);
    }

    void newViewShowsTheOldPictureMovedAtOnce()
    {
        ExploreWindow& window = Open();
        const QImage before = window.Drawing()->Picture();
        const PlaneView oldView = window.View().View();
        window.ZoomAt(QPoint(100, 80), 3);
        // No event has been handled since the notch: what the picture holds is the interim.
        const QImage expected = MovedPicture(before, oldView, window.View().View(), before.size());
        QVERIFY(window.Drawing()->Busy());
        QCOMPARE(window.Drawing()->Picture(), expected);
        QVERIFY(expected != before);
        QVERIFY(Settle());
        // A drag moves the picture with the pointer: each pixel goes 30 right and 20 up.
        const QImage settled = window.Drawing()->Picture();
        window.DragTo(QPoint(200, 200), QPoint(230, 180));
        const QImage dragged = window.Drawing()->Picture();
        for (int v = 40; v < 200; v += 13) {
            for (int u = 40; u < 200; u += 11) {
                QCOMPARE(dragged.pixel(u + 30, v - 20), settled.pixel(u, v));
            }
        }
        QCOMPARE(dragged.pixel(5, settled.height() - 5), QColor(Qt::gray).rgb());
        QVERIFY(Settle());
    }

    void onlyAnExactPictureIsCopied()
    {
        ExploreWindow& window = Open();
        window.CopyView();
        QVERIFY(QApplication::clipboard()->mimeData()->hasImage());
        // A draw of hours: the picture is the moved old one and preview blocks.
        QVERIFY(window.PasteView(QStringLiteral("vortane-render --plane p --degree 2 --centre=-0.75,0.05 --half=0.1 --limit 2147483647")));
        window.CopyView();
        QVERIFY(!QApplication::clipboard()->mimeData()->hasImage());
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("--limit 2147483647")));
        QVERIFY(window.StatusText().contains(QStringLiteral("not drawn yet")));
    }

    void limitFollowsTheDepthUntilOneIsTyped()
    {
        ExploreWindow& window = Open();
        ExplorePanel* panel = window.Panel();
        QVERIFY(panel->autoLimit->isChecked());
        QCOMPARE(window.View().Place().limit, 100);
        for (int i = 0; i < 20; ++i) {
            window.ZoomBy(0.5L);
        }
        // About 6 decades: 100 * 3^2.
        const std::int32_t deep = DepthLimit(window.View().Place());
        QVERIFY(deep > 800 && deep < 1000);
        QCOMPARE(window.View().Place().limit, deep);
        QCOMPARE(panel->limit->text(), QString::number(deep));
        // A limit typed: it stays on every later step.
        panel->limit->setText(QStringLiteral("321"));
        QTest::keyClick(panel->limit, Qt::Key_Return);
        QVERIFY(!panel->autoLimit->isChecked());
        window.ZoomBy(0.5L);
        QCOMPARE(window.View().Place().limit, 321);
        // Following again takes the rule's limit at once.
        panel->autoLimit->setChecked(true);
        QCOMPARE(window.View().Place().limit, DepthLimit(window.View().Place()));
        // Another field typed keeps it following.
        panel->half->setText(QStringLiteral("1.5e-12"));
        QTest::keyClick(panel->half, Qt::Key_Return);
        QVERIFY(panel->autoLimit->isChecked());
        QCOMPARE(window.View().Place().limit, 3600);
        // A pasted line draws with its own limit.
        QVERIFY(window.PasteView(QStringLiteral("vortane-render --plane p --centre=-0.75,0.1 --half=1e-12 --limit 150")));
        QVERIFY(!panel->autoLimit->isChecked());
        QCOMPARE(window.View().Place().limit, 150);
        QVERIFY(Settle());
    }

    void heldButtonZoomsContinuously_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("in");
        QTest::newRow("left: in") << int(Qt::LeftButton) << true;
        QTest::newRow("right: out") << int(Qt::RightButton) << false;
    }

    void heldButtonZoomsContinuously()
    {
        QFETCH(int, button);
        QFETCH(bool, in);
        ExploreWindow& window = Open();
        const ExplorePlace before = window.View().Place();
        const QPoint at(150, 120);
        const PlanePoint under = window.View().PointAt(at.x(), at.y());
        const std::size_t entries = window.View().HistorySize();
        QTest::mousePress(window.Canvas(), Qt::MouseButton(button), {}, at);
        QTest::qWait(1200);
        QTest::mouseRelease(window.Canvas(), Qt::MouseButton(button), {}, at);
        const Real ratio = window.View().Place().half / before.half;
        // Held about 0.8 s past the 0.4 s start: steps of 0.96 (at least three, even on a slow
        // machine), all one history entry.
        QVERIFY2(in ? ratio < 0.9L : ratio > 1.1L, qPrintable(QString::number(static_cast<double>(ratio))));
        QCOMPARE(window.View().HistorySize(), entries + 1);
        const PlanePoint now = window.View().PointAt(at.x(), at.y());
        QVERIFY(std::fabs(static_cast<double>(now.X - under.X)) < static_cast<double>(window.View().Place().half) * 1e-12);
        QVERIFY(!window.Pinned().has_value());  // no click: nothing pinned
        window.GoBack();
        QVERIFY(window.View().Place() == before);
        // A quick click is still a click.
        QTest::mouseClick(window.Canvas(), Qt::LeftButton, {}, at);
        QVERIFY(window.Pinned().has_value());
        QVERIFY(Settle());
    }

    void f11FillsTheScreenAndComesBack()
    {
        ExploreWindow& window = Open();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_F11);
        QVERIFY(QTest::qWaitFor([&] { return window.isFullScreen(); }, 5000));
        QTest::keyClick(&window, Qt::Key_F11);
        QVERIFY(QTest::qWaitFor([&] { return !window.isFullScreen(); }, 5000));
    }

    void rendererIsFoundFromTheBuildTree()
    {
        QCOMPARE(ExploreWindow::RendererProgram(QStringLiteral(VORTANE_EXPLORE_DIR)),
                 QFileInfo(QStringLiteral(VORTANE_RENDER_EXE)).canonicalFilePath());
    }
};

QTEST_MAIN(ExploreConsistencyTest)
#include "tst_explore_consistency.moc"
