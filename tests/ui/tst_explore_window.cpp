// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The explorer window with a resizable view, driven as a person would: wheel, drag, box,
// keys, fields, pasted command lines, the Julia pane, settings. Pictures are compared with the
// renderer's own in-process drawing of the view's command line.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QDialogButtonBox>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <functional>
#include <initializer_list>
#include <memory>

#include "ExploreCanvas.h"
#include "ExploreDrawing.h"
#include "ExplorePanel.h"
#include "ExploreWindow.h"
#include "HeadlessRender.h"
#include "LogColouring.h"
#include "ModalDriver.h"
#include "PictureDescription.h"
#include "RenderOptions.h"

using namespace vortane;

namespace {

constexpr int kSettle = 60000;

QRgb Rgb(Colour colour)
{
    return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

bool SameBits(Real a, Real b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

// The renderer's picture of the window's view in a colouring: its arguments, drawn in-process.
PixelPicture RendererPicture(const ExploreView& view, const ColourChoice& colouring)
{
    QStringList arguments{QStringLiteral("vortane-render")};
    for (const std::string& word : PlaceArguments(view.Place(), view.Width(), view.Height(), colouring)) {
        arguments << QString::fromStdString(word);
    }
    arguments << QStringLiteral("--image") << QStringLiteral("unused.png");
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (!parsed.request) {
        qWarning() << parsed.text;
        return {};
    }
    const auto engine = MakeDefaultEngine();
    auto rendered = RenderRequestedPlane(*parsed.request, *engine, ".");
    return rendered ? std::move(rendered->planeImage) : PixelPicture{};
}

// Number of pixels of the window's picture that differ from the renderer's of the window's
// view and colouring.
int DifferingPixels(const ExploreWindow& window)
{
    const PixelPicture expected = RendererPicture(window.View(), window.ColourChoiceNow());
    const QImage& shown = window.Drawing()->Picture();
    if (expected.width != shown.width() || expected.height != shown.height()) {
        return -1;
    }
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            differing += shown.pixel(x, y) != expected.pixels[static_cast<std::size_t>(y) * expected.width + x];  // 0xffRRGGBB
        }
    }
    return differing;
}

void Wheel(ExploreCanvas* canvas, QPoint at, int notches)
{
    QWheelEvent event(QPointF(at), QPointF(canvas->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &event);
}

// A window geometry as QWidget::saveGeometry writes it (format 3.0), with every rectangle `rect`.
QByteArray SavedGeometry(QRect rect)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    out << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << rect << rect << qint32(0) << quint8(0) << quint8(0)
        << qint32(1280) << rect;
    return bytes;
}

// Generous bound for what must end at once (the aim is a few milliseconds): far below the
// many seconds one pixel's orbit takes at limit 2^31 - 1.
constexpr int kPrompt = 3000;

void Drag(ExploreCanvas* canvas, Qt::MouseButton button, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(canvas->mapToGlobal(from)), button, button, modifiers);
    QApplication::sendEvent(canvas, &press);
    const QPoint middle = (from + to) / 2;
    QMouseEvent move1(QEvent::MouseMove, QPointF(middle), QPointF(canvas->mapToGlobal(middle)), Qt::NoButton, button, modifiers);
    QApplication::sendEvent(canvas, &move1);
    QMouseEvent move2(QEvent::MouseMove, QPointF(to), QPointF(canvas->mapToGlobal(to)), Qt::NoButton, button, modifiers);
    QApplication::sendEvent(canvas, &move2);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), QPointF(canvas->mapToGlobal(to)), button, Qt::NoButton, modifiers);
    QApplication::sendEvent(canvas, &release);
}

}  // namespace

class ExploreWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<ExploreWindow> window_;

    // A window of its own settings file, shown at a small size, its first picture drawn
    // (unless `settle` is false: a draw that would take hours is left running).
    ExploreWindow& Open(QSize size = QSize(900, 700), bool settle = true)
    {
        window_.reset();
        settings_ = std::make_unique<QSettings>(folder_->filePath(QStringLiteral("explore.ini")), QSettings::IniFormat);
        window_ = std::make_unique<ExploreWindow>(*settings_);
        if (size.isValid()) {
            window_->resize(size);
        }
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_.get())) {
            qWarning("window not exposed");
        }
        if (settle) {
            Settle();
        }
        return *window_;
    }

    // Writes the settings file as a person or a damaged disk might have left it.
    void WriteSettingsText(const QByteArray& text)
    {
        QFile file(folder_->filePath(QStringLiteral("explore.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text), text.size());
    }

    bool Settle()
    {
        QApplication::processEvents();
        return QTest::qWaitFor([this] { return !window_->Drawing()->Busy(); }, kSettle);
    }

private slots:
    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    void cleanup()
    {
        window_.reset();
        settings_.reset();
        folder_.reset();
    }

    void firstViewIsTheHomeViewAtTheCanvasSize()
    {
        ExploreWindow& window = Open();
        const QSize size = window.Canvas()->DeviceSize();
        // One picture pixel per device pixel, whatever the screen's ratio.
        const qreal ratio = window.Canvas()->devicePixelRatioF();
        QCOMPARE(ratio, qEnvironmentVariableIntValue("VORTANE_EXPECT_RATIO") == 2 ? 2.0 : 1.0);
        QCOMPARE(size, (QSizeF(window.Canvas()->size()) * ratio).toSize());
        QCOMPARE(window.View().Width(), size.width());
        QCOMPARE(window.View().Height(), size.height());
        QVERIFY(window.View().Place() == HomePlace(ExplorePlace{}, size.width(), size.height()));
        QVERIFY(!window.View().CanGoBack());
        QCOMPARE(DifferingPixels(window), 0);
        QVERIFY(window.windowTitle().endsWith(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    }

    // The wheel zooms about the pixel under the cursor: that pixel shows the same plane point
    // (to within one unit in the last place of the corner, see the view model's test), and the
    // picture is the renderer's of the new view.
    void wheelKeepsThePointUnderTheCursor()
    {
        ExploreWindow& window = Open();
        const struct {
            QPoint at;
            int notches;
        } steps[] = {{{100, 80}, 1}, {{300, 200}, 2}, {{10, 250}, -1}};
        for (const auto& step : steps) {
            const QPoint pixel = window.Canvas()->DevicePixel(QPointF(step.at));
            const PlanePoint before = window.View().PointAt(pixel.x(), pixel.y());
            const Real half = window.View().Place().half;
            Wheel(window.Canvas(), step.at, step.notches);
            const PlanePoint after = window.View().PointAt(pixel.x(), pixel.y());
            const PlaneView v = window.View().View();
            QVERIFY(std::fabs(after.X - before.X) <= std::fabs(std::nextafter(v.XMin, 10.0L) - v.XMin));
            QVERIFY(std::fabs(after.Y - before.Y) <= std::fabs(std::nextafter(v.YMin, 10.0L) - v.YMin));
            QCOMPARE(window.View().Place().half < half, step.notches > 0);
            QVERIFY(Settle());
            QCOMPARE(DifferingPixels(window), 0);
        }
    }

    void dragPansAndRightDragZoomsIntoTheBox()
    {
        ExploreWindow& window = Open();
        const PlanePoint grabbed = window.View().PointAt(200, 100);
        Drag(window.Canvas(), Qt::LeftButton, {200, 100}, {260, 140});
        const PlanePoint dropped = window.View().PointAt(260, 140);
        // Exactly, or within one unit in the last place of the corner (see the wheel).
        const PlaneView v = window.View().View();
        QVERIFY(window.View().CanGoBack());
        QVERIFY(std::fabs(grabbed.X - dropped.X) <= std::fabs(std::nextafter(v.XMin, 10.0L) - v.XMin));
        QVERIFY(std::fabs(grabbed.Y - dropped.Y) <= std::fabs(std::nextafter(v.YMin, 10.0L) - v.YMin));
        QVERIFY(Settle());
        QCOMPARE(DifferingPixels(window), 0);

        const PlanePoint a = window.View().PointAt(100, 50);
        const PlanePoint b = window.View().PointAt(180, 110);
        const Real half = window.View().Place().half;
        Drag(window.Canvas(), Qt::RightButton, {100, 50}, {180, 110});
        QVERIFY(SameBits(window.View().Place().xc, (a.X + b.X) / 2));
        QVERIFY(SameBits(window.View().Place().yc, (a.Y + b.Y) / 2));
        QVERIFY(window.View().Place().half < half / 2);
        // Shift with the left button is a box too; a tiny one changes nothing.
        const ExplorePlace boxed = window.View().Place();
        Drag(window.Canvas(), Qt::LeftButton, {10, 10}, {12, 40}, Qt::ShiftModifier);
        QVERIFY(window.View().Place() == boxed);
        QVERIFY(Settle());
        QCOMPARE(DifferingPixels(window), 0);
    }

    // Wheel notches in quick succession are one history entry: Back returns to the view before
    // the gesture. Another step between, or a pause longer than the gesture time, starts a new one.
    void wheelGestureIsOneHistoryEntry()
    {
        ExploreWindow& window = Open();
        // Every notch sent back to back is in the gesture however loaded the machine is.
        window.SetWheelGestureMs(3600000);
        const ExplorePlace home = window.View().Place();
        const QPoint at(40, 30);
        for (int notch = 0; notch < 3; ++notch) {
            Wheel(window.Canvas(), at, 1);
        }
        const ExplorePlace zoomed = window.View().Place();
        QVERIFY(zoomed.half < home.half);
        window.Panel()->back->click();
        QVERIFY(window.View().Place() == home);
        QVERIFY(!window.Panel()->back->isEnabled());
        window.Panel()->forward->click();
        QVERIFY(window.View().Place() == zoomed);
        QVERIFY(!window.Panel()->forward->isEnabled());

        // A pan between: the notches after it are a gesture of their own.
        window.Canvas()->setFocus();
        QTest::keyClick(window.Canvas(), Qt::Key_Right);
        const ExplorePlace panned = window.View().Place();
        QVERIFY(!(panned == zoomed));
        Wheel(window.Canvas(), at, 1);
        Wheel(window.Canvas(), at, -1);
        Wheel(window.Canvas(), at, 1);
        const ExplorePlace again = window.View().Place();
        window.Panel()->back->click();
        QVERIFY(window.View().Place() == panned);
        window.Panel()->back->click();
        QVERIFY(window.View().Place() == zoomed);
        window.Panel()->forward->click();
        window.Panel()->forward->click();
        QVERIFY(window.View().Place() == again);

        // Notches further apart than the gesture time (400 ms here) are entries of their own.
        window.SetWheelGestureMs(400);
        Wheel(window.Canvas(), at, 1);
        const ExplorePlace first = window.View().Place();
        QTest::qWait(700);
        Wheel(window.Canvas(), at, 1);
        window.Panel()->back->click();
        QVERIFY(window.View().Place() == first);
        window.Panel()->back->click();
        QVERIFY(window.View().Place() == again);
    }

    void historyFollowsKeysAndButtons()
    {
        ExploreWindow& window = Open();
        const ExplorePlace home = window.View().Place();
        window.Canvas()->setFocus();
        QTest::keyClick(window.Canvas(), Qt::Key_Plus);
        const ExplorePlace zoomed = window.View().Place();
        QVERIFY(SameBits(zoomed.half, home.half / 2));
        QTest::keyClick(window.Canvas(), Qt::Key_Right);
        const ExplorePlace moved = window.View().Place();
        QVERIFY(moved.xc > zoomed.xc);
        QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
        QVERIFY(window.View().Place() == zoomed);
        window.Panel()->back->click();
        QVERIFY(window.View().Place() == home);
        QVERIFY(!window.Panel()->back->isEnabled());
        QTest::keyClick(&window, Qt::Key_Right, Qt::AltModifier);
        window.Panel()->forward->click();
        QVERIFY(window.View().Place() == moved);
        QVERIFY(!window.Panel()->forward->isEnabled());
        QTest::keyClick(window.Canvas(), Qt::Key_Home);
        QVERIFY(window.View().Place() == home);
        QVERIFY(Settle());
        QCOMPARE(DifferingPixels(window), 0);
    }

    void fieldsTakeAndShowTheExactView()
    {
        ExploreWindow& window = Open();
        ExplorePanel* panel = window.Panel();
        const struct {
            const char *x, *y, *half, *shownX;
        } cases[] = {
            {"-0.743643887037151", "0.13182590420533", "1e-9", "-0.743643887037151"},
            {"0.10000000000000000001", "-0", "0.5", "0.10000000000000000001"},
            {"+.25", "1e-3", "2.5E-1", "0.25"},
        };
        for (const auto& c : cases) {
            panel->centreX->setText(QString::fromLatin1(c.x));
            panel->centreY->setText(QString::fromLatin1(c.y));
            panel->half->setText(QString::fromLatin1(c.half));
            QTest::keyClick(panel->half, Qt::Key_Return);
            const ExplorePlace& place = window.View().Place();
            QVERIFY(SameBits(place.xc, std::strtold(c.x, nullptr)));
            QVERIFY(SameBits(place.yc, std::strtold(c.y, nullptr)));
            QVERIFY(SameBits(place.half, std::strtold(c.half, nullptr)));
            QCOMPARE(panel->centreX->text(), QString::fromLatin1(c.shownX));
            // What the fields show reads back as the same place.
            const FieldsResult again = PlaceFromFields(panel->Fields(), place, window.View().Width(), window.View().Height());
            QVERIFY(again.place && *again.place == place);
        }
        QVERIFY(Settle());
        QCOMPARE(DifferingPixels(window), 0);

        // A wrong field changes nothing and says why.
        const ExplorePlace before = window.View().Place();
        panel->limit->setText(QStringLiteral("0"));
        QTest::keyClick(panel->limit, Qt::Key_Return);
        QVERIFY(window.View().Place() == before);
        QVERIFY(window.StatusText().startsWith(QStringLiteral("limit")));

        // A new colour offset alone recolours the counts there: no new draw.
        panel->limit->setText(QStringLiteral("100"));
        panel->colors->setText(QStringLiteral("12"));
        QTest::keyClick(panel->colors, Qt::Key_Return);
        QCOMPARE(window.View().Place().colors, 12);
        QVERIFY(!window.Drawing()->Busy());
        QCOMPARE(DifferingPixels(window), 0);
    }

    void pastedCommandLinesOpenTheirView()
    {
        ExploreWindow& window = Open();
        const char* line =
            "vortane-render --plane z --degree 3 --centre=0.1,-0.2 --half=0.75 --param=-0.5,0.55 --limit 300 "
            "--colors 200 --channels 101 --image j.png";
        QApplication::clipboard()->setText(QString::fromLatin1(line));
        window.Panel()->paste->click();
        const ExplorePlace& place = window.View().Place();
        QCOMPARE(place.plane, PlaneKind::Z);
        QCOMPARE(place.degree, 3);
        QVERIFY(SameBits(place.xc, 0.1L) && SameBits(place.yc, -0.2L) && SameBits(place.half, 0.75L));
        QVERIFY(SameBits(place.px, -0.5L) && SameBits(place.py, 0.55L));
        QCOMPARE(place.limit, 300);
        QCOMPARE(place.colors, 200);
        QVERIFY(Settle());
        QCOMPARE(DifferingPixels(window), 0);

        const ExplorePlace before = window.View().Place();
        QVERIFY(!window.PasteView(QStringLiteral("vortane-render --plane p --limit 0")));
        QVERIFY(window.View().Place() == before);
        QVERIFY(window.StatusText().contains(QStringLiteral("--limit")));

        // A line's colouring is chosen with its view, the palette when it names none; a refused
        // line leaves the colouring as it was.
        const struct {
            const char* line;
            ColouringKind colouring;
        } colourings[] = {{"--plane p --half 0.5 --limit 3000 --colouring log", ColouringKind::Log},
                          {"--plane p --colouring rainbow", ColouringKind::Log},
                          {"--plane p --half 0.5 --limit 3000", ColouringKind::Palette},
                          {"--plane p --half=0.5 --colouring=log --limit 20", ColouringKind::Log}};
        for (const auto& c : colourings) {
            window.PasteView(QString::fromLatin1(c.line));
            QCOMPARE(window.ColourChoiceNow().kind, c.colouring);
            QVERIFY(Settle());
            QCOMPARE(DifferingPixels(window), 0);
        }
    }

    // Every sample of the preview is the full picture's pixel at the sample's own place.
    void previewSamplesAreTheFinalPixels()
    {
        ExploreDrawing drawing;
        drawing.SetPreviewStride(5);
        ExplorePlace place;
        place.xc = -0.7436438870371L;
        place.yc = 0.1318259042053L;
        place.half = 1e-7L;
        place.limit = 1500;
        QImage preview;
        bool finished = false;
        connect(&drawing, &ExploreDrawing::PreviewDone, this, [&] { preview = drawing.Picture().copy(); });
        connect(&drawing, &ExploreDrawing::Finished, this, [&] { finished = true; });
        drawing.Start(place, 203, 151, ColourChoice{});
        QVERIFY(QTest::qWaitFor([&] { return finished; }, kSettle));
        QVERIFY(!preview.isNull());
        const QImage& final = drawing.Picture();
        int samples = 0;
        int blockPixelsDiffering = 0;
        for (int y = 0; y < final.height(); ++y) {
            for (int x = 0; x < final.width(); ++x) {
                if (x % 5 == 0 && y % 5 == 0) {
                    QCOMPARE(preview.pixel(x, y), final.pixel(x, y));
                    ++samples;
                } else {
                    // The rest of a block shows its sample.
                    QCOMPARE(preview.pixel(x, y), preview.pixel(x - x % 5, y - y % 5));
                    blockPixelsDiffering += preview.pixel(x, y) != final.pixel(x, y);
                }
            }
        }
        QCOMPARE(samples, 41 * 31);
        QVERIFY(blockPixelsDiffering > 0);  // the view is not one colour: the check has teeth
    }

    void juliaPaneFollowsTheCursorAndOpensAsTheView()
    {
        ExploreWindow& window = Open();
        QTest::mouseMove(window.Canvas(), QPoint(120, 90));
        QVERIFY(QTest::qWaitFor([&] { return !window.JuliaDrawing()->Picture().isNull() && !window.JuliaDrawing()->Busy(); }, kSettle));
        const PlanePoint hovered = window.View().PointAt(120, 90);
        QVERIFY(window.Panel()->parameter->text().contains(QString::fromStdString(ExactDecimal(hovered.X))));
        QTest::mouseClick(window.Canvas(), Qt::LeftButton, {}, QPoint(200, 150));
        QVERIFY(window.Pinned().has_value());
        const PlanePoint pinned = window.View().PointAt(200, 150);
        QTest::mouseMove(window.Canvas(), QPoint(30, 30));  // pinned: the pane stays
        QVERIFY(window.Panel()->parameter->text().contains(QString::fromStdString(ExactDecimal(pinned.X))));
        const ExplorePlace pView = window.View().Place();
        window.Panel()->openJulia->click();
        QCOMPARE(window.View().Place().plane, PlaneKind::Z);
        QVERIFY(SameBits(window.View().Place().px, pinned.X) && SameBits(window.View().Place().py, pinned.Y));
        QVERIFY(Settle());
        QCOMPARE(DifferingPixels(window), 0);
        window.Panel()->openJulia->click();
        QVERIFY(window.View().Place() == pView);
    }

    void escapeStopsADraw()
    {
        ExploreWindow& window = Open();
        QVERIFY(window.PasteView(QStringLiteral("--plane p --centre -0.75,0 --half 0.01 --limit 2000000")));
        QVERIFY(window.Drawing()->Busy());
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.Drawing()->Busy());
        QVERIFY(window.Drawing()->ColumnsDone() < window.View().Width());
        QTest::qWait(50);  // nothing more arrives
        QVERIFY(!window.windowTitle().contains(QStringLiteral("drawing")));
    }

    void logBandsRecolourTheExactCounts()
    {
        ExploreWindow& window = Open();
        window.Panel()->colouring->setCurrentIndex(1);
        QVERIFY(!window.Drawing()->Busy());  // recoloured, not computed again
        const ExplorePlace& place = window.View().Place();
        const QImage& shown = window.Drawing()->Picture();
        const auto& counts = window.Drawing()->Counts();
        for (int x = 0; x < shown.width(); x += 7) {
            for (int y = 0; y < shown.height(); y += 5) {
                const std::int32_t count = counts[static_cast<std::size_t>(x) * shown.height() + y];
                QCOMPARE(shown.pixel(x, y), Rgb(LogBandColour(count, place.limit, place.colors, place.channels)));
            }
        }
        // The renderer with --colouring log draws the same picture.
        QCOMPARE(DifferingPixels(window), 0);

        // Copy and bookmarks carry the colouring: back in the palette, each gives the log bands again.
        window.CopyView();
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(copied.endsWith(QStringLiteral(" --square --colouring log")), qPrintable(copied));
        window.AddBookmark(QStringLiteral("log"));
        const int bookmark = window.Panel()->bookmarks->count() - 1;
        for (const auto& open : std::initializer_list<std::function<void()>>{
                 [&] { window.PasteView(copied); }, [&] { window.OpenBookmark(bookmark); }}) {
            window.Panel()->colouring->setCurrentIndex(0);
            QCOMPARE(window.ColourChoiceNow().kind, ColouringKind::Palette);
            open();
            QCOMPARE(window.ColourChoiceNow().kind, ColouringKind::Log);
            QVERIFY(Settle());
            QCOMPARE(DifferingPixels(window), 0);
        }
        window.Panel()->colouring->setCurrentIndex(0);
        window.CopyView();
        QVERIFY(!QApplication::clipboard()->text().contains(QStringLiteral("colouring")));
    }

    // Save Image runs the renderer with the view's arguments: at the view's own size the file
    // is the view's picture, pixel for pixel; at another size and with sub-pixels it has that size.
    void saveImageWritesTheViewThroughTheRenderer()
    {
#if defined(__SANITIZE_THREAD__)
        // QProcess starts the child with a vfork-like clone; ThreadSanitizer's state is shared
        // with the child then, and the test process dies at its next thread ("starting new
        // threads after multi-threaded fork"). The normal and the ASan+UBSan runs cover this.
        QSKIP("ThreadSanitizer cannot follow QProcess's start of a child");
#endif
        ExploreWindow& window = Open();
        window.SetRendererProgram(QStringLiteral(VORTANE_RENDER_EXE));
        QVERIFY(window.PasteView(QStringLiteral("--plane p --centre -0.1,0.9 --half 0.2 --limit 300 --channels 011")));
        QVERIFY(Settle());
        const struct {
            int width, height, supersample;
            const char* name;
            ColouringKind colouring;
        } cases[] = {{0, 0, 1, "view.png", ColouringKind::Palette},
                     {120, 90, 2, "small", ColouringKind::Palette},
                     {0, 0, 1, "log.png", ColouringKind::Log}};
        for (const auto& c : cases) {
            window.Panel()->colouring->setCurrentIndex(window.Panel()->colouring->findData(static_cast<int>(c.colouring)));
            QVERIFY(Settle());
            const QString path = folder_->filePath(QString::fromLatin1(c.name));
            test::WhenModalShown([&](QWidget* dialog) {
                if (c.width > 0) {
                    dialog->findChild<QSpinBox*>(QStringLiteral("saveWidth"))->setValue(c.width);
                    dialog->findChild<QSpinBox*>(QStringLiteral("saveHeight"))->setValue(c.height);
                }
                dialog->findChild<QSpinBox*>(QStringLiteral("saveSupersample"))->setValue(c.supersample);
                dialog->findChild<QLineEdit*>(QStringLiteral("saveFile"))->setText(path);
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
            });
            window.SaveImage();
            QVERIFY(QTest::qWaitFor([&] { return !window.Saving(); }, kSettle));
            const QString written = path.endsWith(QLatin1String(".png")) ? path : path + QStringLiteral(".png");
            QVERIFY2(window.StatusText().startsWith(QStringLiteral("Saved")), qPrintable(window.StatusText()));
            const QImage saved(written);
            QVERIFY(!saved.isNull());
            if (c.width == 0) {
                QCOMPARE(saved.size(), window.Drawing()->Picture().size());
                QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), window.Drawing()->Picture());
            } else {
                QCOMPARE(saved.size(), QSize(c.width, c.height));
            }
        }
    }

    // Save Image makes a zoom film through the renderer: every frame is the renderer's still of
    // its manifest line, in the view's colouring, and the first frame is the home half-width.
    void saveImageMakesAZoomFilm()
    {
#if defined(__SANITIZE_THREAD__)
        QSKIP("ThreadSanitizer cannot follow QProcess's start of a child");
#endif
        ExploreWindow& window = Open();
        window.SetRendererProgram(QStringLiteral(VORTANE_RENDER_EXE));
        QVERIFY(window.PasteView(QStringLiteral("--plane p --centre=-0.745,0.11 --half 0.01 --limit 600 --colouring log")));
        QVERIFY(Settle());
        const QString path = folder_->filePath(QStringLiteral("zoom.png"));
        QString zoomFrom;
        test::WhenModalShown([&](QWidget* dialog) {
            dialog->findChild<QComboBox*>(QStringLiteral("saveKind"))->setCurrentIndex(1);
            dialog->findChild<QSpinBox*>(QStringLiteral("saveWidth"))->setValue(32);
            dialog->findChild<QSpinBox*>(QStringLiteral("saveHeight"))->setValue(24);
            dialog->findChild<QSpinBox*>(QStringLiteral("saveFrames"))->setValue(3);
            zoomFrom = dialog->findChild<QLineEdit*>(QStringLiteral("saveZoomFrom"))->text();
            dialog->findChild<QLineEdit*>(QStringLiteral("saveFile"))->setText(path);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        });
        window.SaveImage();
        QVERIFY(QTest::qWaitFor([&] { return !window.Saving(); }, kSettle));
        QVERIFY2(window.StatusText().startsWith(QStringLiteral("Saved")), qPrintable(window.StatusText()));
        QCOMPARE(zoomFrom, QStringLiteral("1.5"));  // the degree's home half-width

        QFile manifest(folder_->filePath(QStringLiteral("zoom.manifest")));
        QVERIFY(manifest.open(QIODevice::ReadOnly));
        QStringList shared;
        int frames = 0;
        while (!manifest.atEnd()) {
            const QString line = QString::fromUtf8(manifest.readLine()).trimmed();
            if (line.startsWith(QStringLiteral("# vortane-render "))) {
                shared = line.mid(2).split(QLatin1Char(' '));
                shared.removeIf([](const QString& word) { return word.startsWith(QLatin1String("--half")); });
                continue;
            }
            if (line.startsWith(QLatin1Char('#')) || line.isEmpty()) {
                continue;
            }
            const QStringList fields = line.split(QLatin1Char(' '));
            QCOMPARE(fields.size(), 4);
            QCOMPARE(fields[3], folder_->filePath(QStringLiteral("zoom-%1.png").arg(frames, 4, 10, QLatin1Char('0'))));
            QVERIFY(shared.contains(QStringLiteral("log")));
            if (frames == 0) {
                QCOMPARE(fields[1], zoomFrom);
            }
            QStringList still = shared + QStringList{"--half=" + fields[1], "--half-y=" + fields[2], "--image", "x.png"};
            const ParsedCommandLine parsed = ParseCommandLine(still);
            QVERIFY2(parsed.request.has_value(), qPrintable(parsed.text));
            const auto engine = MakeDefaultEngine();
            const auto rendered = RenderRequestedPlane(*parsed.request, *engine, ".");
            QVERIFY(rendered.has_value());
            const QImage frame = QImage(fields[3]).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(frame.size(), QSize(32, 24));
            int differing = 0;
            for (int y = 0; y < 24; ++y) {
                for (int x = 0; x < 32; ++x) {
                    differing += frame.pixel(x, y) != rendered->planeImage.pixels[static_cast<std::size_t>(y) * 32 + x];
                }
            }
            QCOMPARE(differing, 0);
            ++frames;
        }
        QCOMPARE(frames, 3);
    }

    // A film with a video when ffmpeg is on the PATH; without it the dialog says so and offers none.
    void saveImageFilmVideoNeedsFfmpeg()
    {
#if defined(__SANITIZE_THREAD__)
        QSKIP("ThreadSanitizer cannot follow QProcess's start of a child");
#endif
        ExploreWindow& window = Open();
        window.SetRendererProgram(QStringLiteral(VORTANE_RENDER_EXE));
        const bool haveFfmpeg = !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
        const QString video = folder_->filePath(QStringLiteral("zoom.mkv"));
        bool offered = false;
        bool saidMissing = false;
        test::WhenModalShown([&](QWidget* dialog) {
            dialog->findChild<QComboBox*>(QStringLiteral("saveKind"))->setCurrentIndex(1);
            dialog->findChild<QSpinBox*>(QStringLiteral("saveWidth"))->setValue(16);
            dialog->findChild<QSpinBox*>(QStringLiteral("saveHeight"))->setValue(12);
            dialog->findChild<QSpinBox*>(QStringLiteral("saveFrames"))->setValue(2);
            auto* videoName = dialog->findChild<QLineEdit*>(QStringLiteral("saveVideo"));
            offered = videoName->isEnabled();
            saidMissing = dialog->findChild<QLabel*>(QStringLiteral("saveNoFfmpeg")) != nullptr;
            videoName->setText(video);
            dialog->findChild<QLineEdit*>(QStringLiteral("saveFile"))->setText(folder_->filePath(QStringLiteral("v.png")));
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        });
        window.SaveImage();
        QVERIFY(QTest::qWaitFor([&] { return !window.Saving(); }, kSettle));
        QVERIFY2(window.StatusText().startsWith(QStringLiteral("Saved")), qPrintable(window.StatusText()));
        QCOMPARE(offered, haveFfmpeg);
        QCOMPARE(saidMissing, !haveFfmpeg);
        QVERIFY(QFile::exists(folder_->filePath(QStringLiteral("v-0001.png"))));
        if (!haveFfmpeg) {
            QVERIFY(!QFile::exists(video));
            QSKIP("ffmpeg is not on the PATH: the video was not offered (checked); no video to check");
        }
        QVERIFY(QFileInfo(video).size() > 0);
    }

    // Stop saving ends a long film at once; the frames finished stay, nothing half-written does.
    void stopSavingEndsAFilm()
    {
#if defined(__SANITIZE_THREAD__)
        QSKIP("ThreadSanitizer cannot follow QProcess's start of a child");
#endif
        ExploreWindow& window = Open();
        window.SetRendererProgram(QStringLiteral(VORTANE_RENDER_EXE));
        QVERIFY(window.PasteView(QStringLiteral("--plane p --centre=-0.745,0.11 --half 1e-6 --limit 100000")));
        test::WhenModalShown([&](QWidget* dialog) {
            dialog->findChild<QComboBox*>(QStringLiteral("saveKind"))->setCurrentIndex(1);
            dialog->findChild<QSpinBox*>(QStringLiteral("saveFrames"))->setValue(100000);
            dialog->findChild<QLineEdit*>(QStringLiteral("saveFile"))->setText(folder_->filePath(QStringLiteral("long.png")));
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        });
        window.SaveImage();
        QVERIFY(window.Saving());
        auto* stop = window.findChild<QPushButton*>(QStringLiteral("stopSaving"));
        QVERIFY(stop != nullptr && stop->isVisible());
        QVERIFY(window.findChild<QProgressBar*>(QStringLiteral("saveProgress"))->isVisible());
        stop->click();
        QVERIFY(QTest::qWaitFor([&] { return !window.Saving(); }, kSettle));
        QVERIFY2(window.StatusText().startsWith(QStringLiteral("Stopped saving")), qPrintable(window.StatusText()));
        QVERIFY(!stop->isVisible());
        for (const QString& name : QDir(folder_->path()).entryList(QDir::Files)) {
            QVERIFY2(name.endsWith(QLatin1String(".png")) || name.endsWith(QLatin1String(".manifest")) ||
                         name.endsWith(QLatin1String(".ini")),
                     qPrintable(name));
        }
        QVERIFY(!QFile::exists(folder_->filePath(QStringLiteral("long-99999.png"))));
    }

    // A settings file damaged or written by hand: what cannot be read is left out.
    void damagedSettingsGiveTheHomeView()
    {
        {
            QSettings damaged(folder_->filePath(QStringLiteral("explore.ini")), QSettings::IniFormat);
            damaged.setValue(QStringLiteral("view/line"), QStringLiteral("vortane-render --plane p --half 0 --centre '$(id)"));
            damaged.setValue(QStringLiteral("window/geometry"), QByteArray("\x01\x02garbage"));
            damaged.setValue(QStringLiteral("view/colouring"), 7);
            damaged.beginWriteArray(QStringLiteral("bookmarks"), 2);
            damaged.setArrayIndex(0);
            damaged.setValue(QStringLiteral("name"), QString(5000, QLatin1Char('n')));
            damaged.setValue(QStringLiteral("line"), QStringLiteral("--plane p --limit -5"));
            damaged.setArrayIndex(1);
            damaged.setValue(QStringLiteral("name"), QStringLiteral("ok"));
            damaged.setValue(QStringLiteral("line"), QStringLiteral("--plane z --param 0.25,0"));
            damaged.endArray();
        }
        ExploreWindow& window = Open();
        QVERIFY(window.View().Place() == HomePlace(ExplorePlace{}, window.View().Width(), window.View().Height()));
        QCOMPARE(window.Panel()->colouring->currentIndex(), 0);
        QCOMPARE(window.Bookmarks().size(), 2);
        window.OpenBookmark(0);  // refused with a message, the view stays
        QVERIFY(window.View().Place() == HomePlace(ExplorePlace{}, window.View().Width(), window.View().Height()));
        QVERIFY(window.StatusText().contains(QStringLiteral("--limit")));
        window.OpenBookmark(1);
        QCOMPARE(window.View().Place().plane, PlaneKind::Z);
        window.OpenBookmark(5);  // no such bookmark: nothing happens
        QCOMPARE(window.View().Place().plane, PlaneKind::Z);
    }

    // At limit 2^31 - 1 one pixel's orbit takes many seconds. Each new view cancels the draw
    // of the view before, whose engine must end (its worker thread joined) at once rather than
    // finish the orbit, and closing the window ends every draw, the Julia pane's too, so the
    // window is gone at once. Rows: the view as the preview engine draws it (every 4th pixel),
    // and a Julia plane in a Siegel disc (no orbit ever ends) drawn whole by the full engine.
    void highLimitDrawsEndOnEachNewViewAndOnClose_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("stride");
        QTest::newRow("preview engine") << QByteArray("vortane-render --plane p --degree 2 --centre=-0.2,0 --half=0.1 "
                                                      "--limit 2147483647 --size 780x693 --square")
                                        << 0;
        QTest::newRow("full engine") << QByteArray("vortane-render --plane z --degree 3 --centre=0.21,-0.538 --half=0.02 "
                                                   "--param=0.3818031749679344,-0.6232627508834828 --limit 2147483647")
                                     << 1;
    }

    void highLimitDrawsEndOnEachNewViewAndOnClose()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, stride);
        WriteSettingsText("[view]\nline=\"" + line + "\"\n");
        ExploreWindow& window = Open(QSize(900, 700), false);
        QCOMPARE(window.View().Place().limit, 2147483647);
        window.Drawing()->SetPreviewStride(stride);
        window.Canvas()->setFocus();
        for (int press = 0; press < 6; ++press) {
            QTest::mouseMove(window.Canvas(), QPoint(100 + 20 * press, 120));  // the Julia pane follows
            QTest::keyClick(window.Canvas(), Qt::Key_Plus);
            QTest::qWait(100);  // the new view's orbits are under way
            QVERIFY(window.Drawing()->Busy());
            // Only the new view's draw is left running.
            QVERIFY2(QTest::qWaitFor([&] { return window.Drawing()->Workers() == 1; }, kPrompt),
                     qPrintable(QStringLiteral("%1 workers after press %2").arg(window.Drawing()->Workers()).arg(press + 1)));
        }
        QVERIFY(window.Drawing()->PreviewStride() == (stride == 0 ? 4 : 1));
        window.close();
        QVERIFY2(QTest::qWaitFor([&] { return window.Drawing()->Workers() == 0 && window.JuliaDrawing()->Workers() == 0; },
                                 kPrompt),
                 qPrintable(QStringLiteral("%1 workers after closing").arg(window.Drawing()->Workers())));
        QElapsedTimer clock;
        clock.start();
        window_.reset();
        QVERIFY(clock.elapsed() < kPrompt);
    }

    // A saved geometry written by hand or damaged: the window comes back within the screen's
    // available area, at a size whose view is drawn, whatever the numbers.
    void damagedGeometryGivesAWindowOnTheScreen_data()
    {
        QTest::addColumn<QByteArray>("geometry");
        QTest::newRow("near 2^31") << SavedGeometry(QRect(0, 0, 2147483000, 2147483000));
        QTest::newRow("wide") << SavedGeometry(QRect(10, 10, 2000000000, 600));
        QTest::newRow("far away") << SavedGeometry(QRect(-1000000000, 2000000000, 800, 600));
        QTest::newRow("off to the right") << SavedGeometry(QRect(2000000000, 100, 147483000, 800));
        QTest::newRow("tiny") << SavedGeometry(QRect(5, 5, 1, 1));
    }

    void damagedGeometryGivesAWindowOnTheScreen()
    {
        QFETCH(QByteArray, geometry);
        {
            QSettings damaged(folder_->filePath(QStringLiteral("explore.ini")), QSettings::IniFormat);
            damaged.setValue(QStringLiteral("window/geometry"), geometry);
        }
        ExploreWindow& window = Open(QSize());
        const QRect available = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        QVERIFY2(available.contains(frame),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        QVERIFY(window.View().Width() >= 64 && window.View().Height() >= 64);
        QVERIFY(!window.Drawing()->Busy());
        QCOMPARE(window.Drawing()->Picture().size(), QSize(window.View().Width(), window.View().Height()));
    }

    // The stored number of bookmarks is only a claim: the list holds the entries that are
    // really there (and that the claim covers), at most a thousand, in their order.
    void damagedBookmarkListIsBounded_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("names");
        const QByteArray one("1\\name=one\n1\\line=\"--plane z --param 0.25,0\"\n");
        const QByteArray three = one + "2\\name=two\n2\\line=--plane p\n5\\name=five\n5\\line=--plane p --degree 3\n";
        QTest::newRow("2^31 - 1 claimed, one there") << "[bookmarks]\nsize=2147483647\n" + one << QStringList{"one"};
        QTest::newRow("2^31 - 1 claimed, a gap") << "[bookmarks]\nsize=2147483647\n" + three
                                                << QStringList{"one", "two", "five"};
        QTest::newRow("fewer claimed") << "[bookmarks]\nsize=2\n" + three << QStringList{"one", "two"};
        QTest::newRow("negative") << "[bookmarks]\nsize=-7\n" + one << QStringList{};
        QTest::newRow("not a number") << "[bookmarks]\nsize=lots\n" + one << QStringList{};
        QByteArray many("[bookmarks]\nsize=2147483647\n");
        QStringList first;
        for (int i = 1; i <= 1500; ++i) {
            many += QByteArray::number(i) + "\\name=b" + QByteArray::number(i) + "\n" + QByteArray::number(i) +
                    "\\line=--plane p\n";
            if (i <= 1000) {
                first << QStringLiteral("b%1").arg(i);
            }
        }
        QTest::newRow("1500 there") << many << first;
    }

    void damagedBookmarkListIsBounded()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, names);
        WriteSettingsText(text);
        QElapsedTimer clock;
        clock.start();
        ExploreWindow& window = Open();
        QVERIFY(clock.elapsed() < 60000);
        QStringList shown;
        for (const ExploreBookmark& bookmark : window.Bookmarks()) {
            shown << bookmark.name;
        }
        QCOMPARE(shown, names);
        QCOMPARE(window.Panel()->bookmarks->count(), names.size());
        if (!names.isEmpty()) {
            window.OpenBookmark(0);
            QCOMPARE(window.View().Place().plane, names.first() == QLatin1String("one") ? PlaneKind::Z : PlaneKind::P);
        }
        // A full list takes no more, and what is kept reads back whole.
        const int before = window.Bookmarks().size();
        window.AddBookmark(QStringLiteral("added"));
        QCOMPARE(window.Bookmarks().size(), std::min(before + 1, 1000));
    }

    // In a window too short for the panel every control keeps its own height (no field is
    // squashed into lines) and can be brought into view in full.
    void panelStaysReadableInAShortWindow_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("700, the panel fits") << 700;
        QTest::newRow("300") << 300;
        QTest::newRow("160") << 160;
    }

    void panelStaysReadableInAShortWindow()
    {
        QFETCH(int, height);
        ExploreWindow& window = Open();
        // The size as a window system may impose it, whatever the window's own minimum (Xvfb
        // without a window manager, a tiling one).
        window.windowHandle()->resize(900, height);
        QTRY_COMPARE(window.height(), height);
        QVERIFY(Settle());
        QList<QWidget*> controls;
        for (QWidget* w : window.Panel()->findChildren<QWidget*>()) {
            if (w->isVisible() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w) ||
                                   (qobject_cast<QComboBox*>(w) && w->parentWidget() == window.Panel()))) {
                controls << w;
            }
        }
        QVERIFY(controls.size() >= 17);  // 7 fields, 10 buttons, 2 lists
        QScrollArea* scroll = nullptr;
        for (QWidget* up = window.Panel()->parentWidget(); up != nullptr && scroll == nullptr; up = up->parentWidget()) {
            scroll = qobject_cast<QScrollArea*>(up);
        }
        for (QWidget* control : controls) {
            QVERIFY2(control->height() >= control->minimumSizeHint().height(), qPrintable(control->objectName()));
            if (scroll != nullptr) {
                const QRect within(control->mapTo(scroll->widget(), QPoint()), control->size());
                scroll->ensureVisible(within.center().x(), within.center().y(), within.width() / 2 + 1, within.height() / 2 + 1);
            }
            QVERIFY2(control->visibleRegion().boundingRect().size() == control->size(), qPrintable(control->objectName()));
        }
        // The view keeps its share of the window: all but the panel's width while the panel fits.
        QVERIFY(window.View().Width() >= 64 && window.View().Height() >= 64);
        if (window.Panel()->height() <= window.Panel()->parentWidget()->height()) {
            QCOMPARE(window.Canvas()->width(), window.width() - window.Panel()->width());
        }
        QCOMPARE(window.Panel()->height() > window.Panel()->parentWidget()->height(), height < 700);
    }

    void viewGeometryAndBookmarksAreKeptBetweenRuns()
    {
        ExploreWindow* first = &Open(QSize(880, 720));
        first->PasteView(QStringLiteral("--plane p --degree 4 --centre 0.25,0.125 --half 0.3"));
        first->AddBookmark(QStringLiteral("quartic"));
        first->PasteView(QStringLiteral("--plane p --centre -1.25,0 --half 0.0625 --limit 250"));
        first->close();
        const ExplorePlace last = first->View().Place();

        auto second = std::make_unique<ExploreWindow>(*settings_);
        second->show();
        QVERIFY(QTest::qWaitForWindowExposed(second.get()));
        QVERIFY(QTest::qWaitFor([&] { return !second->Drawing()->Busy(); }, kSettle));
        QVERIFY(second->View().Place() == last);
        QCOMPARE(second->size(), QSize(880, 720));
        QCOMPARE(second->Bookmarks().size(), 1);
        QCOMPARE(second->Bookmarks().first().name, QStringLiteral("quartic"));
        second->OpenBookmark(0);
        QCOMPARE(second->View().Place().degree, 4);
        QVERIFY(SameBits(second->View().Place().xc, 0.25L));
        second->close();
    }
};

QTEST_MAIN(ExploreWindowTest)
#include "tst_explore_window.moc"
