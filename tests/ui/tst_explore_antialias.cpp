// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// Live antialiasing in the explorer, driven through the panel's own widgets: the finished
// antialiased view is vortane-render's supersampled picture of Copy's line, any change during
// the pass cancels it, and with antialiasing off the view is the plain picture it always was.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "ExploreAntialias.h"
#include "ExploreCanvas.h"
#include "ExploreColourLine.h"
#include "ExploreDrawing.h"
#include "ExplorePanel.h"
#include "ExploreTestWindow.h"
#include "ExploreWindow.h"
#include "HeadlessRender.h"
#include "ModalDriver.h"
#include "RenderOptions.h"
#include "ShellWords.h"
#include "SupersampledRender.h"

using namespace vortane;

namespace {

constexpr int kSettle = 60000;
const QSize kWindow(640, 480);

int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return a.width() * a.height() + 1;
    }
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int v = 0; v < x.height(); ++v) {
        for (int u = 0; u < x.width(); ++u) {
            differing += x.pixel(u, v) != y.pixel(u, v);
        }
    }
    return differing;
}

// The picture vortane-render draws of a copied command line (its image name relative, so it
// is written into `folder`): the built program run in a process where it can be; under
// ThreadSanitizer, which cannot follow a child's start, the renderer's own supersampled
// drawing of the line's request in this process.
QImage RendererPicture(const QString& line, const QString& folder)
{
    const auto words = SplitShellWords(line);
    if (!words || words->size() < 2) {
        qWarning() << "not a command line:" << line;
        return {};
    }
#if defined(__SANITIZE_THREAD__)
    const ParsedCommandLine parsed = ParseCommandLine(*words);
    if (!parsed.request || parsed.request->film.supersample < 2) {
        qWarning() << parsed.text;
        return {};
    }
    const auto picture = RenderSupersampled(*parsed.request);
    if (!picture) {
        return {};
    }
    QImage image(picture->width, picture->height, QImage::Format_RGB32);
    for (int v = 0; v < picture->height; ++v) {
        for (int u = 0; u < picture->width; ++u) {
            image.setPixel(u, v, picture->pixels[static_cast<std::size_t>(v) * picture->width + u]);
        }
    }
    return image;
#else
    QStringList arguments = words->mid(1);
    const qsizetype image = arguments.indexOf(QStringLiteral("--image"));
    if (image < 0 || image + 1 >= arguments.size()) {
        qWarning() << "no --image in" << line;
        return {};
    }
    arguments << QStringLiteral("--quiet");
    QProcess renderer;
    renderer.setWorkingDirectory(folder);
    renderer.start(QStringLiteral(VORTANE_RENDER_EXE), arguments);
    if (!renderer.waitForFinished(kSettle) || renderer.exitCode() != 0) {
        qWarning() << renderer.readAllStandardError();
        return {};
    }
    return QImage(folder + QLatin1Char('/') + arguments[image + 1]);
#endif
}

}  // namespace

class ExploreAntialiasTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::ExploreTestWindow> harness_;

    ExploreWindow& Open() { return harness_->Open(kWindow); }
    bool Settle() { return harness_->Settle(); }

    static void Choose(ExploreWindow& window, int k)
    {
        QComboBox* choice = window.Panel()->antialias;
        choice->setCurrentIndex(choice->findData(k));
    }

    // Copy of the complete antialiased view takes its line with --supersample k, and the
    // renderer draws that line to the picture shown.
    void ShowsTheRenderersPictureOfCopiedLine(ExploreWindow& window, int k)
    {
        window.CopyView();
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(copied.endsWith(QStringLiteral(" --supersample %1").arg(k)), qPrintable(copied));
        const QImage rendered = RendererPicture(copied, harness_->FilePath(QString()));
        QVERIFY(!rendered.isNull());
        QCOMPARE(DifferingPixels(rendered, window.ShownPicture()), 0);
    }

    static bool AntialiasComplete(ExploreWindow& window)
    {
        return QTest::qWaitFor([&] { return window.Antialias()->Complete(); }, kSettle);
    }

private slots:
    void init()
    {
        harness_ = std::make_unique<test::ExploreTestWindow>();
        QVERIFY(harness_->Valid());
    }

    void cleanup() { harness_.reset(); }

    void finishedPictureIsTheRenderersSupersampledPicture_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("k");
        QTest::newRow("home 2x2") << QStringLiteral("--plane p --degree 2") << 2;
        QTest::newRow("seahorse 3x3 log bands")
            << QStringLiteral("--plane p --centre=-0.745,0.11 --half 0.01 --limit 600 --colouring log") << 3;
        QTest::newRow("Julia degree 3 2x2 channels 011")
            << QStringLiteral("--plane z --degree 3 --param=-0.5,0.4 --limit 300 --channels 011") << 2;
        // The gradient colourings: each sub-pixel coloured from its own final orbit values.
        QTest::newRow("smooth fire dense 2x2")
            << QStringLiteral("--plane p --centre=-0.745,0.11 --half 0.01 --limit 600 --colouring smooth --gradient fire "
                              "--density 7.5")
            << 2;
        QTest::newRow("smooth ice log scale shaded 3x3")
            << QStringLiteral("--plane p --centre=-0.1,0.9 --half 0.2 --limit 300 --colouring smooth --gradient ice "
                              "--density 0.5 --density-scale log --shade 2")
            << 3;
        QTest::newRow("distance 2x2")
            << QStringLiteral("--plane p --centre=-0.745,0.11 --half 0.01 --limit 600 --colouring distance --density 4")
            << 2;
        QTest::newRow("distance Julia degree 3 spectrum 3x3")
            << QStringLiteral("--plane z --degree 3 --param=-0.5,0.4 --limit 300 --colouring distance --gradient spectrum")
            << 3;
    }

    void finishedPictureIsTheRenderersSupersampledPicture()
    {
        QFETCH(QString, line);
        QFETCH(int, k);
        ExploreWindow& window = Open();
        QVERIFY(window.PasteView(line));
        Choose(window, k);
        QVERIFY(Settle());
        QVERIFY(AntialiasComplete(window));
        QCOMPARE(window.Antialias()->Supersample(), k);
        QCOMPARE(&window.ShownPicture(), &window.Antialias()->Picture());
        // Sub-pixels change the picture: it is not the plain one.
        QVERIFY(DifferingPixels(window.ShownPicture(), window.Drawing()->Picture()) > 0);

        window.CopyView();
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(copied.endsWith(QStringLiteral(" --supersample %1").arg(k)), qPrintable(copied));
        QVERIFY(window.StatusText().contains(QStringLiteral("antialiased")));
        const QImage clipboardImage = QApplication::clipboard()->image();
        QCOMPARE(DifferingPixels(clipboardImage, window.ShownPicture()), 0);

        const QImage rendered = RendererPicture(copied, harness_->FilePath(QString()));
        QVERIFY(!rendered.isNull());
        QCOMPARE(rendered.size(), window.ShownPicture().size());
        QCOMPARE(DifferingPixels(rendered, window.ShownPicture()), 0);
    }

    // Save Image of a complete antialiased view offers its sub-pixels: the file at the view's
    // size is the picture shown.
    void saveImageOffersTheAntialiasedPicture()
    {
#if defined(__SANITIZE_THREAD__)
        QSKIP("ThreadSanitizer cannot follow QProcess's start of a child");
#endif
        ExploreWindow& window = Open();
        window.SetRendererProgram(QStringLiteral(VORTANE_RENDER_EXE));
        QVERIFY(window.PasteView(QStringLiteral("--plane p --centre -0.1,0.9 --half 0.2 --limit 300 --colouring log")));
        Choose(window, 3);
        QVERIFY(Settle());
        QVERIFY(AntialiasComplete(window));
        const QString path = harness_->FilePath(QStringLiteral("antialiased.png"));
        int offered = 0;
        test::WhenModalShown([&](QWidget* dialog) {
            offered = dialog->findChild<QSpinBox*>(QStringLiteral("saveSupersample"))->value();
            dialog->findChild<QLineEdit*>(QStringLiteral("saveFile"))->setText(path);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        });
        window.SaveImage();
        QVERIFY(QTest::qWaitFor([&] { return !window.Saving(); }, kSettle));
        QVERIFY2(window.StatusText().startsWith(QStringLiteral("Saved")), qPrintable(window.StatusText()));
        QCOMPARE(offered, 3);
        const QImage saved(path);
        QVERIFY(!saved.isNull());
        QCOMPARE(DifferingPixels(saved, window.ShownPicture()), 0);
    }

    // A change while the pass runs cancels it at once: no column of it arrives afterwards,
    // the view shows the plain exact picture (or the new view's draw), Copy never takes the
    // half-done picture, and the pass of the new view is the renderer's of its own line.
    void changeDuringThePassCancelsIt_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("newPass");  // the change leaves a view whose pass starts again
        QTest::newRow("escape") << QStringLiteral("escape") << false;
        QTest::newRow("antialias off") << QStringLiteral("off") << false;
        QTest::newRow("wheel") << QStringLiteral("wheel") << true;
        QTest::newRow("arrow key") << QStringLiteral("arrow") << true;
        QTest::newRow("colour offset") << QStringLiteral("colors") << true;
    }

    void changeDuringThePassCancelsIt()
    {
        QFETCH(QString, change);
        QFETCH(bool, newPass);
        // A view whose pass at 3x3 takes long enough (about 4.5 million sub-pixels) to be
        // caught half-way.
        ExploreWindow& window = harness_->Open(QSize(900, 700));
        QVERIFY(window.PasteView(QStringLiteral("--plane p --centre=-0.7436,0.1318 --half 0.003 --limit 30000")));
        QVERIFY(Settle());
        const QImage plain = window.Drawing()->Picture();
        Choose(window, 3);
        QVERIFY(window.Antialias()->Busy());
        QVERIFY(QTest::qWaitFor([&] { return window.Antialias()->ColumnsDone() > 0; }, kSettle));
        QVERIFY(window.Antialias()->Busy());
        QVERIFY(window.windowTitle().contains(QStringLiteral("antialiasing")));

        // Copy while the pass runs: the plain exact picture and its plain line.
        window.CopyView();
        QVERIFY(!QApplication::clipboard()->text().contains(QStringLiteral("--supersample")));
        QCOMPARE(DifferingPixels(QApplication::clipboard()->image(), plain), 0);
        QVERIFY2(window.StatusText().contains(QStringLiteral("not complete")), qPrintable(window.StatusText()));

        if (change == QLatin1String("escape")) {
            QTest::keyClick(&window, Qt::Key_Escape);
        } else if (change == QLatin1String("off")) {
            Choose(window, 1);
        } else if (change == QLatin1String("wheel")) {
            window.ZoomAt(QPoint(100, 100), 1);
        } else if (change == QLatin1String("arrow")) {
            window.Canvas()->setFocus();
            QTest::keyClick(window.Canvas(), Qt::Key_Right);
        } else {
            window.Panel()->colors->setText(QStringLiteral("7"));
            QTest::keyClick(window.Panel()->colors, Qt::Key_Return);
        }
        // At once: nothing of the pass is shown any more, only the exact picture (the new
        // view's draw, or a new pass that starts over the recoloured picture).
        QVERIFY(!window.Antialias()->Complete());
        QVERIFY(!window.Antialias()->Busy() || window.Antialias()->ColumnsDone() == 0);
        QCOMPARE(DifferingPixels(window.ShownPicture(), window.Drawing()->Picture()), 0);
        if (!newPass) {
            const int done = window.Antialias()->ColumnsDone();
            const QImage halfDone = window.Antialias()->Picture();
            QVERIFY(!window.Antialias()->Busy());
            QTest::qWait(300);  // nothing more of the pass arrives
            QCOMPARE(window.Antialias()->ColumnsDone(), done);
            QCOMPARE(window.Antialias()->Picture(), halfDone);
            QVERIFY(!window.Antialias()->Complete());
            QVERIFY(!window.windowTitle().contains(QStringLiteral("antialiasing")));
            QCOMPARE(DifferingPixels(window.ShownPicture(), plain), 0);
            window.CopyView();
            QVERIFY(!QApplication::clipboard()->text().contains(QStringLiteral("--supersample")));
            return;
        }
        // The new view's pass, complete, is the renderer's picture of the new line: no column
        // of the cancelled pass is in it.
        QVERIFY(Settle());
        QVERIFY(AntialiasComplete(window));
        ShowsTheRenderersPictureOfCopiedLine(window, 3);
    }

    // The gradient colourings are antialiased too (they were once left to Save Image): a
    // recolour while their pass runs starts the pass again over the recoloured picture (the
    // pass keeps no sub-pixel samples to recolour from), so no column coloured the old way
    // stays, and the finished pass is the renderer's picture of the new line.
    void recolourDuringTheGradientPassStartsItAgain_data()
    {
        QTest::addColumn<QString>("colouring");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        QTest::newRow("smooth, new gradient") << QStringLiteral("smooth") << QStringLiteral("gradient")
                                              << QStringLiteral("ice");
        QTest::newRow("smooth, new density") << QStringLiteral("smooth") << QStringLiteral("density")
                                             << QStringLiteral("3.25");
        QTest::newRow("distance, new offset") << QStringLiteral("distance") << QStringLiteral("gradient-offset")
                                              << QStringLiteral("0.5");
        QTest::newRow("smooth to distance") << QStringLiteral("smooth") << QStringLiteral("colouring")
                                            << QStringLiteral("distance");
        QTest::newRow("distance to palette") << QStringLiteral("distance") << QStringLiteral("colouring")
                                             << QStringLiteral("palette");
    }

    void recolourDuringTheGradientPassStartsItAgain()
    {
        QFETCH(QString, colouring);
        QFETCH(QString, option);
        QFETCH(QString, value);
        // Large enough at 3x3 (about 2.8 million sub-pixels, each escaped one replayed) to be
        // caught half-way, small enough for the sanitizers' runs.
        ExploreWindow& window = Open();
        QVERIFY(window.PasteView(
            QStringLiteral("--plane p --centre=-0.745,0.11 --half 0.01 --limit 1000 --colouring %1").arg(colouring)));
        QVERIFY(Settle());
        Choose(window, 3);
        QVERIFY(window.Antialias()->Busy());
        QVERIFY(QTest::qWaitFor([&] { return window.Antialias()->ColumnsDone() > 0; }, kSettle));
        QVERIFY(window.Antialias()->Busy());
        const QImage halfDone = window.Antialias()->Picture();

        ColourChoice recoloured = window.ColourChoiceNow();
        QVERIFY(!SetColourOption(recoloured, option.toStdString(), value.toStdString()));
        QVERIFY(!(recoloured == window.ColourChoiceNow()));
        QVERIFY(window.SetColourChoice(recoloured));
        // At once: the half-done pass is gone, the view shows the recoloured exact picture.
        QVERIFY(!window.Antialias()->Complete());
        QVERIFY(!window.Antialias()->Busy() || window.Antialias()->ColumnsDone() == 0);
        QCOMPARE(DifferingPixels(window.ShownPicture(), window.Drawing()->Picture()), 0);

        QVERIFY(Settle());
        QVERIFY(AntialiasComplete(window));
        QVERIFY(window.Antialias()->Choice() == window.ColourChoiceNow());
        QVERIFY(window.ColourChoiceNow() == ShownColourChoice(recoloured));
        QVERIFY(DifferingPixels(window.ShownPicture(), halfDone) > 0);
        ShowsTheRenderersPictureOfCopiedLine(window, 3);
    }

    // Off, the default: no pass runs, the view and Copy are the plain exact picture; the choice
    // is kept in the settings and a kept choice out of range is off.
    void offKeepsThePlainPictureAndTheChoiceIsKept()
    {
        ExploreWindow& window = Open();
        QCOMPARE(window.AntialiasChoice(), 1);
        QVERIFY(!window.Antialias()->Busy());
        QVERIFY(!window.Antialias()->Complete());
        QCOMPARE(&window.ShownPicture(), &window.Drawing()->Picture());
        window.CopyView();
        QVERIFY(!QApplication::clipboard()->text().contains(QStringLiteral("--supersample")));
        QCOMPARE(DifferingPixels(QApplication::clipboard()->image(), window.Drawing()->Picture()), 0);
        const QImage plain = window.Drawing()->Picture();

        // On, then off again: the plain picture comes back as it was.
        Choose(window, 2);
        QVERIFY(AntialiasComplete(window));
        QVERIFY(DifferingPixels(window.ShownPicture(), plain) > 0);
        Choose(window, 1);
        QVERIFY(!window.Antialias()->Complete());
        QCOMPARE(&window.ShownPicture(), &window.Drawing()->Picture());
        QCOMPARE(DifferingPixels(window.ShownPicture(), plain), 0);

        // Kept between runs.
        Choose(window, 3);
        window.close();
        ExploreWindow& second = Open();
        QCOMPARE(second.AntialiasChoice(), 3);
        QVERIFY(AntialiasComplete(second));
        QCOMPARE(second.Antialias()->Supersample(), 3);
        second.close();
        {
            QSettings damaged(harness_->FilePath(QStringLiteral("explore.ini")), QSettings::IniFormat);
            damaged.setValue(QStringLiteral("view/antialias"), 17);
        }
        ExploreWindow& third = Open();
        QCOMPARE(third.AntialiasChoice(), 1);
        QVERIFY(!third.Antialias()->Busy());
    }
};

QTEST_MAIN(ExploreAntialiasTest)
#include "tst_explore_antialias.moc"
