// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The explorer below the 80-bit wall: views reached by the wheel, drags, keys, pasted lines and
// typed fields are held exactly and drawn in the proved arithmetic, each picture pixel for
// pixel the one the renderer draws of Copy's line; zooming out comes back to the x87 engines.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

#include "DeepErrors.h"
#include "DeepPlace.h"
#include "ExploreCanvas.h"
#include "ExploreDrawing.h"
#include "ExplorePanel.h"
#include "ExploreTestWindow.h"
#include "ExploreWindow.h"

using namespace vortane;

namespace {

constexpr int kRenderMs = 120000;
// A small view keeps each proved draw short; an even width, so that no column lies on the centre.
const QSize kWindow(760, 400);

void Wheel(ExploreCanvas* canvas, QPoint at, int notches)
{
    QWheelEvent event(QPointF(at), QPointF(canvas->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &event);
}

// The renderer's picture of a copied command line, drawn by the built vortane-render into the
// folder (the line's own image name replaced).
QImage RendererPictureOf(const QString& line, const QTemporaryDir& folder, QString& why)
{
    QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty() || words.takeFirst() != QLatin1String("vortane-render")) {
        why = QStringLiteral("not a renderer line: ") + line;
        return {};
    }
    const qsizetype image = words.indexOf(QStringLiteral("--image"));
    if (image < 0 || image + 1 >= words.size()) {
        why = QStringLiteral("no --image: ") + line;
        return {};
    }
    const QString path = folder.filePath(QStringLiteral("renderer.png"));
    QFile::remove(path);
    words[image + 1] = path;
    words << QStringLiteral("--quiet");
    QProcess renderer;
    renderer.start(QStringLiteral(VORTANE_RENDER_EXE), words);
    if (!renderer.waitForFinished(kRenderMs) || renderer.exitCode() != 0) {
        why = QString::fromLocal8Bit(renderer.readAllStandardError()) + QStringLiteral(" from ") + line;
        return {};
    }
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return -1;
    }
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return differing;
}

int DistinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return static_cast<int>(colours.size());
}

}  // namespace

class ExploreDeepTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::ExploreTestWindow> harness_;
    std::unique_ptr<QTemporaryDir> folder_;

    bool Settle() { return harness_->Settle(); }

    // The window's finished picture against the renderer's of Copy's line; the line too. The
    // renderer's own choice of arithmetic (auto, the line without --arithmetic) draws the same
    // picture: the window switches where the renderer does.
    int DifferingFromCopysLine(ExploreWindow& window, QString& line)
    {
        window.CopyView();
        line = QApplication::clipboard()->text();
        QString autoLine = line;
        autoLine.remove(QStringLiteral(" --arithmetic proved"));
        int differing = 0;
        for (const QString& drawn : {line, autoLine}) {
            QString why;
            const QImage expected = RendererPictureOf(drawn, *folder_, why);
            if (expected.isNull()) {
                qWarning("%s", qPrintable(why));
                return -1;
            }
            differing += DifferingPixels(window.Drawing()->Picture(), expected);
        }
        return differing;
    }

private slots:
    void init()
    {
        harness_ = std::make_unique<test::ExploreTestWindow>();
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(harness_->Valid());
        QVERIFY(folder_->isValid());
    }

    void cleanup() { harness_.reset(); }

    // Around the Misiurewicz point c = i, whose neighbourhood is not one colour at any depth.
    void everyStepEqualsTheRendererOfCopysLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("notches");  // positive: in
        QTest::addColumn<QString>("arithmetic");
        QTest::addColumn<QString>("magnification");
        // From an x87 view across the wall by the wheel.
        QTest::newRow("x87 to 1e-17") << QStringLiteral("--plane p --centre=0,1 --half=4e-17 --limit 1500") << 4
                                      << QStringLiteral("proved") << QStringLiteral("e16x");
        // A pasted line at 2e-20 (drawn proved, as the renderer's auto draws it), by the wheel to 1e-20.
        QTest::newRow("1e-20") << QStringLiteral("--plane p --centre=0,1 --half=2e-20 --limit 1500") << 3
                               << QStringLiteral("proved") << QStringLiteral("e20x");
        // A pasted proved line at 1e-38, deeper by the wheel.
        QTest::newRow("1e-40") << QStringLiteral("--plane p --centre=0,1 --half=4e-39 --limit 1500 --arithmetic proved")
                               << 6 << QStringLiteral("proved") << QStringLiteral("e39x");
        // Zooming out from a proved view comes back to the x87 engines.
        QTest::newRow("back to x87") << QStringLiteral("--plane p --centre=0,1 --half=3e-18 --limit 1500") << -14
                                     << QStringLiteral("x87") << QStringLiteral("e16x");
        // The Z plane past the wall about the Misiurewicz parameter c of degree 3 (c^2 = omega - 1),
        // which its own Julia set holds, the parameter with more digits than 80 bits hold.
        QTest::newRow("Z plane 1e-30")
            << QStringLiteral("--plane z --degree 3 --centre=0.3406250193166066401943942440378308889772,"
                              "1.2712298784187062391356129910210649767284 --half=3e-30 "
                              "--param=0.3406250193166066401943942440378308889772,"
                              "1.2712298784187062391356129910210649767284 --limit 600")
            << 2 << QStringLiteral("proved") << QStringLiteral("e30x");
    }

    void everyStepEqualsTheRendererOfCopysLine()
    {
#if defined(__SANITIZE_THREAD__)
        QSKIP("ThreadSanitizer cannot follow QProcess's start of a child");
#endif
        QFETCH(QString, line);
        QFETCH(int, notches);
        QFETCH(QString, arithmetic);
        QFETCH(QString, magnification);
        ExploreWindow& window = harness_->Open(kWindow);
        window.SetWheelGestureMs(0);
        QVERIFY(window.PasteView(line));
        QVERIFY(Settle());
        QString copied;
        QCOMPARE(DifferingFromCopysLine(window, copied), 0);
        // The wheel about an off-centre pixel, one notch at a time as a hand turns it.
        ExploreCanvas* canvas = window.Canvas();
        const QPoint at(window.View().Width() / 2, window.View().Height() / 2);
        for (int k = 0; k < std::abs(notches); ++k) {
            Wheel(canvas, at, notches > 0 ? 1 : -1);
        }
        QVERIFY(Settle());
        QCOMPARE(DifferingFromCopysLine(window, copied), 0);
        // A drag by whole pixels and a key step.
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(200, 150));
        QTest::mouseMove(canvas, QPoint(213, 141));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(213, 141));
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_Left);
        QVERIFY(Settle());
        QCOMPARE(DifferingFromCopysLine(window, copied), 0);
        // A box drawn with the right button about the middle, and back out by the key.
        const QPoint middle(window.View().Width() / 2, window.View().Height() / 2);
        QTest::mousePress(canvas, Qt::RightButton, {}, middle - QPoint(60, 50));
        QTest::mouseMove(canvas, middle);
        QTest::mouseMove(canvas, middle + QPoint(61, 49));
        QTest::mouseRelease(canvas, Qt::RightButton, {}, middle + QPoint(61, 49));
        QVERIFY(Settle());
        QCOMPARE(DifferingFromCopysLine(window, copied), 0);
        window.GoBack();
        QVERIFY(Settle());
        QCOMPARE(DifferingFromCopysLine(window, copied), 0);
        QCOMPARE(copied.contains(QStringLiteral("--arithmetic proved")), arithmetic == QLatin1String("proved"));
        const QString named = window.findChild<QLabel*>(QStringLiteral("arithmetic"))->text();
        QVERIFY2(named.startsWith(arithmetic + QStringLiteral(", ")) && named.endsWith(magnification), qPrintable(named));
        // The picture is a picture, not one colour.
        QVERIFY2(DistinctColours(window.Drawing()->Picture()) > 2, qPrintable(copied));
        // Back through the history: each view again, as the renderer draws it.
        window.GoBack();
        window.GoBack();
        window.GoBack();
        QVERIFY(Settle());
        QCOMPARE(DifferingFromCopysLine(window, copied), 0);
    }

    // Typed fields keep every digit below the wall; the fields show as many as the view needs.
    void typedDigitsAreKept()
    {
#if defined(__SANITIZE_THREAD__)
        QSKIP("ThreadSanitizer cannot follow QProcess's start of a child");
#endif
        ExploreWindow& window = harness_->Open(kWindow);
        QVERIFY(window.PasteView(QStringLiteral("--plane p --centre=0,1 --half=1e-10 --limit 1200")));
        QVERIFY(Settle());
        const QString x = QStringLiteral("0.000000000000000000000000000000012345678901");
        const QString y = QStringLiteral("1.000000000000000000000000000000000000000007");
        window.Panel()->centreX->setText(x);
        window.Panel()->centreY->setText(y);
        window.Panel()->half->setText(QStringLiteral("3.5e-40"));
        window.ApplyFields();
        QVERIFY(Settle());
        QCOMPARE(window.Panel()->centreX->text(), x);
        QCOMPARE(window.Panel()->centreY->text(), y);
        QVERIFY(window.View().Place().exact.has_value());
        QString copied;
        QCOMPARE(DifferingFromCopysLine(window, copied), 0);
        QVERIFY2(copied.contains(QStringLiteral("--centre=") + x + QLatin1Char(',') + y), qPrintable(copied));
        // A wheel notch: the centre's field shows the digits the depth needs (the half-width's
        // order and sixteen places more), the half-width's its own.
        Wheel(window.Canvas(), QPoint(100, 100), 1);
        QVERIFY(Settle());
        QVERIFY2(window.Panel()->centreY->text().size() >= 40 + 16, qPrintable(window.Panel()->centreY->text()));
        QVERIFY2(window.Panel()->half->text().endsWith(QStringLiteral("e-40")), qPrintable(window.Panel()->half->text()));
        QCOMPARE(DifferingFromCopysLine(window, copied), 0);
        // A wider window keeps the region in view, exactly held.
        window.resize(kWindow + QSize(90, 0));
        QVERIFY(QTest::qWaitFor([&] { return window.View().Width() == window.Canvas()->DeviceSize().width(); }, 5000));
        QVERIFY(Settle());
        QVERIFY(window.View().Place().exact.has_value());
        QCOMPARE(DifferingFromCopysLine(window, copied), 0);
        // The Julia pane shows the point under the pointer with every digit of it, drawn as the
        // renderer draws that parameter's Julia set in the proved arithmetic.
        QTest::mouseMove(window.Canvas(), QPoint(100, 100));
        QVERIFY(Settle());
        const ExplorePlace& pane = window.JuliaDrawing()->Place();
        const auto point = window.View().PointTextsAt(100, 100);
        QVERIFY(pane.exact.has_value());
        QCOMPARE(pane.exact->px, point.first);
        QCOMPARE(pane.exact->py, point.second);
        QVERIFY(window.Panel()->parameter->text().contains(QString::fromStdString(point.second)));
        const QImage& shown = window.JuliaDrawing()->Picture();
        const std::string paneLine = PlaceCommandLine(pane, shown.width(), shown.height(), "pane.png");
        QVERIFY2(paneLine.find("--arithmetic proved") != std::string::npos, paneLine.c_str());
        QString why;
        const QImage expected = RendererPictureOf(QString::fromStdString(paneLine), *folder_, why);
        QVERIFY2(!expected.isNull(), qPrintable(why));
        QCOMPARE(DifferingPixels(shown, expected), 0);
    }

    // A proved view comes back exactly from a bookmark and from the settings of the next run.
    void bookmarksAndSettingsKeepTheExactView()
    {
        ExploreWindow& window = harness_->Open(kWindow);
        QVERIFY(window.PasteView(QStringLiteral("--plane p --centre=0.00000000000000000000000000000000000000123,1 "
                                                "--half=2.5e-39 --limit 900")));
        QVERIFY(Settle());
        const ExplorePlace shown = window.View().Place();
        QVERIFY(shown.exact.has_value());
        window.AddBookmark(QStringLiteral("deep"));
        window.GoHome();
        QVERIFY(Settle());
        QVERIFY(!window.View().Place().exact.has_value());
        window.OpenBookmark(0);
        QVERIFY(Settle());
        QVERIFY(window.View().Place() == shown);
        window.close();
        ExploreWindow& next = harness_->Open(kWindow);
        QVERIFY(next.View().Place() == shown);
        QCOMPARE(next.Panel()->centreX->text(), QStringLiteral("0.00000000000000000000000000000000000000123"));
    }

    // Below the wall the smooth and distance colourings are drawn from the proved engine's
    // samples: the view is vortane-render's picture of Copy's line, which names the colouring.
    void gradientColouringsDrawBelowTheWall()
    {
#if defined(__SANITIZE_THREAD__)
        QSKIP("ThreadSanitizer cannot follow QProcess's start of a child");
#endif
        ExploreWindow& window = harness_->Open(kWindow);
        QVERIFY(window.PasteView(QStringLiteral("--plane p --centre=0,1 --half=1e-20 --limit 600")));
        QVERIFY(Settle());
        QVERIFY(window.View().Place().exact.has_value());
        const QImage palette = window.Drawing()->Picture().copy();
        for (const ColouringKind kind : {ColouringKind::Smooth, ColouringKind::Distance}) {
            ColourChoice choice;
            choice.kind = kind;
            choice.gradient = "fire";
            QVERIFY(window.SetColourChoice(choice));
            QVERIFY(Settle());
            QCOMPARE(window.ColourChoiceNow().kind, kind);
            QVERIFY(DifferingPixels(window.Drawing()->Picture(), palette) > 0);
            QString line;
            QCOMPARE(DifferingFromCopysLine(window, line), 0);
            QVERIFY2(line.contains(QStringLiteral("--colouring ") + QString::fromUtf8(ColouringName(kind))),
                     qPrintable(line));
        }
    }

    // The proved preview's pixels are the full picture's: each block shows its top-left pixel.
    void provedPreviewIsTheFullPicturesPixels()
    {
        ExploreWindow& window = harness_->Open(kWindow);
        ExploreDrawing* drawing = window.Drawing();
        drawing->SetPreviewStride(3);
        QImage preview;
        const auto keep = connect(drawing, &ExploreDrawing::PreviewDone, this, [&] { preview = drawing->Picture(); });
        QVERIFY(window.PasteView(QStringLiteral("--plane p --centre=0,1 --half=1.7e-33 --limit 900")));
        QVERIFY(Settle());
        disconnect(keep);
        QVERIFY(window.View().Place().exact.has_value());
        const QImage& full = drawing->Picture();
        QCOMPARE(preview.size(), full.size());
        int differing = 0;
        int compared = 0;
        for (int v = 0; v < full.height(); v += 3) {
            for (int u = 0; u < full.width(); u += 3) {
                differing += preview.pixel(u, v) != full.pixel(u, v);
                ++compared;
            }
        }
        QCOMPARE(differing, 0);
        QVERIFY(compared > 1000);
        QVERIFY(DistinctColours(full) > 2);
    }

    // Hostile pasted lines: what the renderer refuses (exit 2) is refused with its message, and
    // the view stays; a long but valid line opens with every digit.
    void hostileLinesAreTheRenderersRefusals_data()
    {
        QTest::addColumn<QString>("line");
        const QString digits(10001, QLatin1Char('3'));
        QTest::newRow("10001 digits") << QStringLiteral("--plane p --centre=0.%1,1 --half=1e-30").arg(digits);
        QTest::newRow("NaN centre") << QStringLiteral("--plane p --centre=nan,1 --half=1e-30");
        QTest::newRow("hex centre") << QStringLiteral("--plane p --centre=0x1p-3,1 --half=1e-30");
        QTest::newRow("infinite parameter") << QStringLiteral("--plane z --param=inf,0 --half=1e-30");
        QTest::newRow("far exponent") << QStringLiteral("--plane p --centre=1e-100000,1 --half=1e-30");
        QTest::newRow("garbage half") << QStringLiteral("--plane p --centre=0,1 --half=1e-3O");
        QTest::newRow("x87 below the wall") << QStringLiteral("--plane p --centre=0,1 --half=1e-30 --arithmetic x87");
    }

    void hostileLinesAreTheRenderersRefusals()
    {
#if defined(__SANITIZE_THREAD__)
        QSKIP("ThreadSanitizer cannot follow QProcess's start of a child");
#endif
        QFETCH(QString, line);
        ExploreWindow& window = harness_->Open(kWindow);
        const ExplorePlace before = window.View().Place();
        QVERIFY(!window.PasteView(line));
        QVERIFY(window.View().Place() == before);
        const QString shown = window.StatusText();
        QVERIFY2(shown.startsWith(QStringLiteral("Not a view: ")), qPrintable(shown));
        QProcess renderer;
        renderer.start(QStringLiteral(VORTANE_RENDER_EXE),
                       line.split(QLatin1Char(' ')) << QStringLiteral("--image") << folder_->filePath(QStringLiteral("no.png")));
        QVERIFY(renderer.waitForFinished(kRenderMs));
        QCOMPARE(renderer.exitCode(), 2);
        const QString said = QString::fromLocal8Bit(renderer.readAllStandardError());
        QVERIFY2(said.contains(shown.mid(12)), qPrintable(shown + QStringLiteral(" / ") + said));
        QVERIFY(!QFile::exists(folder_->filePath(QStringLiteral("no.png"))));
    }

    void longValidLineOpensWithEveryDigit()
    {
        ExploreWindow& window = harness_->Open(kWindow);
        const QString x = QStringLiteral("0.") + QString(4000, QLatin1Char('0')) + QStringLiteral("17");
        QVERIFY2(window.PasteView(QStringLiteral("--plane p --centre=%1,1 --half=2e-30 --limit 400").arg(x)), qPrintable(window.StatusText()));
        QVERIFY(Settle());
        QCOMPARE(window.Panel()->centreX->text(), x);
        QVERIFY(window.View().Place().exact.has_value());
    }

    // A pixel no method decides ends the proved run: the columns it has not handed over are
    // handed over marked, never given a guessed count, and those it has stay as they were.
    void undecidedColumnsAreMarkedNotGuessed_data()
    {
        QTest::addColumn<int>("stride");
        QTest::addColumn<int>("before");  // columns handed over before the throw
        QTest::newRow("full picture") << 1 << 3;
        QTest::newRow("preview") << 2 << 2;
        QTest::newRow("at once") << 1 << 0;
    }

    void undecidedColumnsAreMarkedNotGuessed()
    {
        QFETCH(int, stride);
        QFETCH(int, before);
        EscapeJob job;
        job.view.Left = 5;
        job.view.Right = 14;
        job.view.Top = 2;
        job.view.Bottom = 6;
        const int rows = (job.view.Bottom - job.view.Top) / stride + 1;
        std::vector<std::int32_t> decided(static_cast<std::size_t>(rows), 7);
        std::vector<int> columns;
        std::vector<std::vector<std::int32_t>> counts;
        RunMarkingUndecided(
            job, stride,
            [&](int column, std::span<const std::int32_t> c) {
                columns.push_back(column);
                counts.emplace_back(c.begin(), c.end());
            },
            [&](const ColumnSink& sink) {
                for (int k = 0; k < before; ++k) {
                    sink(job.view.Left + k * stride, decided);
                }
                throw deep::UndecidableCount("a tie no precision decides");
            });
        std::vector<int> expected;
        for (int column = job.view.Left; column <= job.view.Right; column += stride) {
            expected.push_back(column);
        }
        QCOMPARE(columns, expected);
        for (std::size_t k = 0; k < counts.size(); ++k) {
            QCOMPARE(counts[k].size(), static_cast<std::size_t>(rows));
            const std::int32_t wanted = static_cast<int>(k) < before ? 7 : kUndecidedCount;
            QVERIFY(std::all_of(counts[k].begin(), counts[k].end(), [&](std::int32_t n) { return n == wanted; }));
        }
    }

    // The interim picture of a proved view is the old picture moved by the exact grids: a drag
    // of whole pixels moves it by exactly those pixels.
    void interimMovesByTheExactGrid()
    {
        ExploreWindow& window = harness_->Open(kWindow);
        QVERIFY(window.PasteView(QStringLiteral("--plane p --centre=0,1 --half=1e-30 --limit 800")));
        QVERIFY(Settle());
        const QImage before = window.Drawing()->Picture();
        ExploreCanvas* canvas = window.Canvas();
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(canvas, QPoint(140, 120));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(140, 120));
        const QImage moved = window.Drawing()->Picture();
        window.StopDrawing();
        QCOMPARE(moved.size(), before.size());
        int differing = 0;
        for (int v = 0; v + 20 < before.height(); ++v) {
            for (int u = 0; u + 40 < before.width(); ++u) {
                differing += moved.pixel(u + 40, v + 20) != before.pixel(u, v);
            }
        }
        QCOMPARE(differing, 0);
        QVERIFY(Settle());
    }
};

QTEST_MAIN(ExploreDeepTest)
#include "tst_explore_deep.moc"
