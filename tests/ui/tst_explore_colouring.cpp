// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The explorer's colouring through its controls: the picture is the colour map of the exact
// samples; a change of gradient, density, scale, offset, interior or shading recolours the
// picture to the very bytes a fresh draw gives, without a draw where the samples suffice; the
// gradient editor's operations and its file; refused gradient files; the colouring kept in
// the settings, in bookmarks and in Copy's line.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "ColouringPanel.h"
#include "ExploreColourLine.h"
#include "ExploreDrawing.h"
#include "ExplorePanel.h"
#include "ExploreTestWindow.h"
#include "ExploreWindow.h"
#include "GradientEditor.h"
#include "GradientFile.h"
#include "GradientStrip.h"
#include "ShellWords.h"

using namespace vortane;

Q_DECLARE_METATYPE(vortane::ColourChoice)

namespace {

// A view on the boundary of the set, small enough to draw in a moment.
const QString kSeahorse = QStringLiteral("vortane-render --plane p --centre=-0.7445,0.1125 --half=0.004 --limit 300");

// Picks item `index` of a list from the keyboard, as a user does (the list says it was activated).
void Choose(QComboBox* combo, int index)
{
    combo->setFocus();
    if (index == combo->count() - 1) {
        QTest::keyClick(combo, Qt::Key_End);
        return;
    }
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i) {
        QTest::keyClick(combo, Qt::Key_Down);
    }
}

void Type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

int GradientIndex(const QString& name)
{
    const auto& all = BuiltinGradients();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (QString::fromStdString(all[i].name) == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

ColourChoice Choice(ColouringKind kind, const std::string& gradient = {})
{
    ColourChoice choice;
    choice.kind = kind;
    choice.gradient = gradient;
    return choice;
}

// A choice as its words, so that a failure shows what differs.
QString Words(const ColourChoice& choice)
{
    return QString::fromStdString(ColourChoiceWords(choice));
}

// The first pixel where two pictures differ, or an empty text when they are the same.
QString FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return QStringLiteral("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return QStringLiteral("pixel (%1, %2): %3 and %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
            }
        }
    }
    return {};
}

}  // namespace

class ExploreColouringTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::ExploreTestWindow> harness_;

    ExploreWindow& Open() { return harness_->Open(QSize(760, 560)); }
    bool Settle() { return harness_->Settle(); }

    QString Write(const QString& name, const QByteArray& text) { return harness_->Write(name, text); }

    // The picture a fresh drawing of the window's place gives in the window's colouring.
    static QImage FreshPicture(const ExploreWindow& window)
    {
        ExploreDrawing fresh;
        fresh.Start(window.View().Place(), window.View().Width(), window.View().Height(), window.ColourChoiceNow());
        if (!QTest::qWaitFor([&] { return fresh.Complete(); }, test::ExploreTestWindow::kSettleMs)) {
            qWarning("the fresh draw did not finish");
        }
        return fresh.Picture().convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void init()
    {
        harness_ = std::make_unique<test::ExploreTestWindow>();
        QVERIFY(harness_->Valid());
    }

    void cleanup() { harness_.reset(); }

    // Every pixel is the colour map of the choice the controls were set to, applied to the
    // reference engine's samples of the view (count, smooth value, distance) - the colouring
    // function the renderer applies to the same samples.
    void pictureIsTheColourMapOfTheReferenceSamples_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("gradient");  // empty: not changed
        QTest::addColumn<QString>("density");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QString>("shade");
        QTest::addColumn<QString>("interior");  // empty: not changed
        QTest::newRow("smooth as it comes") << 2 << "" << "" << 0 << "" << "" << "";
        QTest::newRow("smooth, fire, dense, offset") << 2 << "fire" << "7.5" << 0 << "0.25" << "" << "";
        QTest::newRow("smooth, ice, log scale, shaded") << 2 << "ice" << "0.5" << 1 << "0.125" << "2" << "";
        QTest::newRow("distance, ramp, interior") << 3 << "ramp" << "" << 0 << "" << "" << "#204060";
        QTest::newRow("distance, spectrum, dense, offset") << 3 << "spectrum" << "4" << 0 << "0.5" << "" << "";
    }

private:
    // Sets the controls as the current row of pictureIsTheColourMapOfTheReferenceSamples_data
    // says, as a user does; the choice the row stands for, from the table alone.
    static ColourChoice SetThroughControls(ExploreWindow& window)
    {
        QFETCH(int, kind);
        QFETCH(QString, gradient);
        QFETCH(QString, density);
        QFETCH(int, scale);
        QFETCH(QString, offset);
        QFETCH(QString, shade);
        QFETCH(QString, interior);
        ExplorePanel& panel = *window.Panel();
        ColouringPanel& colours = *panel.colours;
        if (!interior.isEmpty()) {
            colours.SetColourAsker([interior](QColor) { return QColor(interior); });
        }
        // What the controls are to make of it, from the table alone.
        ColourChoice expected = Choice(static_cast<ColouringKind>(kind), gradient.toStdString());

        Choose(panel.colouring, kind);
        if (!gradient.isEmpty()) {
            Choose(colours.gradient, GradientIndex(gradient));
        }
        if (!density.isEmpty()) {
            Type(colours.density, density);
            expected.density = ParseMicro(density.toStdString());
        }
        if (scale != 0) {
            Choose(colours.scale, scale);
            expected.scale = DensityScale::Log;
        }
        if (!offset.isEmpty()) {
            Type(colours.offset, offset);
            expected.offset = *ParseMicro(offset.toStdString());
        }
        if (!shade.isEmpty()) {
            Type(colours.shade, shade);
            expected.shade = *ParseMicro(shade.toStdString());
        }
        if (!interior.isEmpty()) {
            QTest::mouseClick(colours.interior, Qt::LeftButton);
            expected.interior = static_cast<Colour>(QColor(interior).red()) |
                                static_cast<Colour>(QColor(interior).green()) << 8 |
                                static_cast<Colour>(QColor(interior).blue()) << 16;
        }
        return expected;
    }

private slots:
    void pictureIsTheColourMapOfTheReferenceSamples()
    {
        QFETCH(QString, gradient);
        ExploreWindow& window = Open();
        QVERIFY(window.PasteView(kSeahorse));
        QVERIFY(Settle());
        const ColourChoice expected = SetThroughControls(window);
        QCOMPARE(Words(window.ColourChoiceNow()), Words(expected));
        QVERIFY(Settle());
        QVERIFY(window.Drawing()->Complete());

        const EscapeJob job = window.View().Job();
        std::vector<ColourSample> samples(static_cast<std::size_t>(job.Columns()) * job.Rows());
        ReferenceEngine().RunWithSamples(job, expected, samples, [](int, std::span<const std::int32_t>) {});
        const ColourMap map(expected, *FindGradient(GradientName(expected)).gradient);
        const ExplorePlace& place = window.View().Place();
        const QImage& picture = window.Drawing()->Picture();
        QCOMPARE(picture.width(), job.Columns());
        QCOMPARE(picture.height(), job.Rows());
        int differing = 0;
        QString first;
        for (int x = 0; x < picture.width(); ++x) {
            for (int y = 0; y < picture.height(); ++y) {
                // Samples run column by column, each column bottom first.
                const ColourSample& sample = samples[static_cast<std::size_t>(x) * job.Rows() + (job.Rows() - 1 - y)];
                const Colour colour = map.PixelColour(place.plane, place.limit, place.colors, place.channels, sample);
                const QRgb want = qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
                if (picture.pixel(x, y) != want && differing++ == 0) {
                    first = QStringLiteral("(%1, %2)").arg(x).arg(y);
                }
            }
        }
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ, the first at %2").arg(differing).arg(first)));
    }

    // The picture the window shows is the renderer's picture of Copy's line, pixel for pixel,
    // for colourings set through the controls.
    void pictureIsTheRenderersOfCopiedLine_data() { pictureIsTheColourMapOfTheReferenceSamples_data(); }

    void pictureIsTheRenderersOfCopiedLine()
    {
#if defined(__SANITIZE_THREAD__)
        // QProcess starts the renderer with a vfork-like clone, which ThreadSanitizer cannot
        // follow (the test process dies at its next thread). The other runs cover this.
        QSKIP("ThreadSanitizer cannot follow QProcess's start of a child");
#endif
        ExploreWindow& window = Open();
        QVERIFY(window.PasteView(kSeahorse));
        QVERIFY(Settle());
        SetThroughControls(window);
        QVERIFY(Settle());
        QVERIFY(window.Drawing()->Complete());
        window.CopyView();
        const auto words = SplitShellWords(QApplication::clipboard()->text());
        QVERIFY(words && words->size() > 3 && words->first() == QLatin1String("vortane-render"));
        QStringList arguments = words->mid(1);
        const qsizetype image = arguments.indexOf(QLatin1String("--image")) + 1;
        QVERIFY(image > 0 && image < arguments.size());
        arguments[image] = harness_->FilePath(QStringLiteral("renderer.png"));
        QProcess renderer;
        renderer.start(QStringLiteral(VORTANE_RENDER_EXE), arguments << QStringLiteral("--quiet"));
        QVERIFY(renderer.waitForFinished(60000));
        QVERIFY2(renderer.exitCode() == 0, renderer.readAllStandardError().constData());
        const QImage expected = QImage(arguments[image]).convertToFormat(QImage::Format_RGB32);
        const QString difference = FirstDifference(window.Drawing()->Picture().convertToFormat(QImage::Format_RGB32), expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // A change of the colouring alone recolours the finished picture from what the drawing
    // kept, without a draw, to the bytes a fresh draw gives; a change that needs what the
    // samples lack (a smooth value, a distance) draws again, to the same bytes too.
    void recolourEqualsAFreshDraw_data()
    {
        QTest::addColumn<ColourChoice>("start");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("draws");
        ColourChoice shaded = Choice(ColouringKind::Smooth);
        shaded.shade = kMicro;
        const ColourChoice smooth = Choice(ColouringKind::Smooth);
        const ColourChoice distance = Choice(ColouringKind::Distance);
        QTest::newRow("smooth, new gradient") << smooth << "gradient" << "fire" << false;
        QTest::newRow("smooth, new density") << smooth << "density" << "3.25" << false;
        QTest::newRow("smooth, log scale") << smooth << "scale" << "1" << false;
        QTest::newRow("smooth, new offset") << smooth << "offset" << "0.6" << false;
        QTest::newRow("smooth, new interior") << smooth << "interior" << "#FF8000" << false;
        QTest::newRow("smooth, shading needs distances") << smooth << "shade" << "1.5" << true;
        QTest::newRow("shaded, new shading width") << shaded << "shade" << "3" << false;
        QTest::newRow("distance, new offset") << distance << "offset" << "0.75" << false;
        QTest::newRow("distance, new density") << distance << "density" << "2.5" << false;
        QTest::newRow("distance to smooth") << distance << "kind" << "2" << false;
        QTest::newRow("smooth to log bands") << smooth << "kind" << "1" << false;
        QTest::newRow("palette to smooth needs smooth values") << Choice(ColouringKind::Palette) << "kind" << "2" << true;
        QTest::newRow("smooth to distance needs distances") << smooth << "kind" << "3" << true;
    }

    void recolourEqualsAFreshDraw()
    {
        QFETCH(ColourChoice, start);
        QFETCH(QString, control);
        QFETCH(QString, value);
        QFETCH(bool, draws);
        ExploreWindow& window = Open();
        QVERIFY(window.PasteView(kSeahorse));
        QVERIFY(Settle());
        QVERIFY(window.SetColourChoice(start));
        QVERIFY(Settle());
        const ColourChoice before = window.ColourChoiceNow();
        ColouringPanel& colours = *window.Panel()->colours;
        if (control == QLatin1String("gradient")) {
            Choose(colours.gradient, GradientIndex(value));
        } else if (control == QLatin1String("scale")) {
            Choose(colours.scale, value.toInt());
        } else if (control == QLatin1String("kind")) {
            Choose(window.Panel()->colouring, value.toInt());
        } else if (control == QLatin1String("interior")) {
            colours.SetColourAsker([&](QColor) { return QColor(value); });
            QTest::mouseClick(colours.interior, Qt::LeftButton);
        } else {
            QLineEdit* field = control == QLatin1String("density") ? colours.density
                               : control == QLatin1String("offset") ? colours.offset
                                                                    : colours.shade;
            Type(field, value);
        }
        QVERIFY(!(window.ColourChoiceNow() == before));
        QCOMPARE(window.Drawing()->Busy(), draws);
        QCOMPARE(window.Drawing()->Complete(), !draws);
        QVERIFY(Settle());
        const QImage shown = window.Drawing()->Picture().convertToFormat(QImage::Format_RGB32);
        const QString difference = FirstDifference(shown, FreshPicture(window));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The preview's blocks are exact too: each block's own pixel (its top left) has the colour
    // the full picture gives that pixel, in every colouring that keeps samples.
    void previewBlocksAreThePicturesPixels_data()
    {
        QTest::addColumn<ColourChoice>("choice");
        ColourChoice shaded = Choice(ColouringKind::Smooth, "ice");
        shaded.shade = 2 * kMicro;
        ColourChoice dense = Choice(ColouringKind::Distance, "spectrum");
        dense.density = 3 * kMicro;
        QTest::newRow("smooth") << Choice(ColouringKind::Smooth);
        QTest::newRow("smooth, shaded") << shaded;
        QTest::newRow("distance") << dense;
    }

    void previewBlocksAreThePicturesPixels()
    {
        QFETCH(ColourChoice, choice);
        ExplorePlace place;
        place.xc = -0.7445L;
        place.yc = 0.1125L;
        place.half = 0.004L;
        place.limit = 300;
        constexpr int kStride = 4;
        constexpr int kWidth = 203;  // not a multiple of the stride: a narrow last block column
        constexpr int kHeight = 150;
        ExploreDrawing drawing;
        drawing.SetPreviewStride(kStride);
        QImage preview;
        connect(&drawing, &ExploreDrawing::PreviewDone, this, [&] { preview = drawing.Picture().copy(); });
        drawing.Start(place, kWidth, kHeight, choice);
        QVERIFY(QTest::qWaitFor([&] { return drawing.Complete(); }, test::ExploreTestWindow::kSettleMs));
        QVERIFY(!preview.isNull());
        const QImage& full = drawing.Picture();
        int blocks = 0;
        int escaped = 0;
        for (int x = 0; x < kWidth; x += kStride) {
            for (int y = 0; y < kHeight; y += kStride) {
                QCOMPARE(preview.pixel(x, y), full.pixel(x, y));
                // The block is one colour, to its edge or the picture's.
                QCOMPARE(preview.pixel(std::min(x + kStride, kWidth) - 1, std::min(y + kStride, kHeight) - 1),
                         preview.pixel(x, y));
                ++blocks;
                escaped += full.pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
            }
        }
        QCOMPARE(blocks, 51 * 38);
        QVERIFY(escaped > blocks / 4);  // a view of the boundary: most blocks are coloured
    }

    // The editor's operations on a small gradient, and what they leave.
    void editorAddsMovesDeletesAndRecoloursStops()
    {
        const Gradient ramp = *BuiltinGradient("ramp");
        GradientEditor editor(ramp, QString());
        QCOMPARE(editor.stops->count(), 2);
        // A stop halfway, in the colour the gradient has there: OKLab L = 1/2 is linear light
        // 1/8, sRGB code 99.
        editor.Select(0);
        QTest::mouseClick(editor.add, Qt::LeftButton);
        QCOMPARE(editor.Edited().stops.size(), std::size_t{3});
        QCOMPARE(editor.Edited().stops[1], (GradientStop{kStopOne / 2, 0x636363}));
        QCOMPARE(editor.Selected(), 1);
        // Typed to a new position past the last stop: it goes after it, stays selected.
        Type(editor.position, QStringLiteral("1"));
        QCOMPARE(editor.Edited().stops[2], (GradientStop{kStopOne, 0x636363}));
        QCOMPARE(editor.Selected(), 2);
        editor.SetColourAsker([](QColor) { return QColor(0x12, 0x34, 0x56); });
        QTest::mouseClick(editor.colour, Qt::LeftButton);
        QCOMPARE(editor.Edited().stops[2].colour, Colour{0x563412});
        // A position outside 0..1 is refused and changes nothing.
        Type(editor.position, QStringLiteral("1.5"));
        QCOMPARE(editor.Edited().stops[2].position, kStopOne);
        QVERIFY(!editor.message->text().isEmpty());
        QTest::mouseClick(editor.remove, Qt::LeftButton);
        QCOMPARE(editor.Edited().stops.size(), std::size_t{2});
        QCOMPARE(editor.Edited().stops, ramp.stops);
        // Two stops are the fewest: no more deleting.
        QVERIFY(!editor.DeleteStop(0));
        QCOMPARE(editor.Edited().stops.size(), std::size_t{2});
        QVERIFY(!editor.remove->isEnabled());
        // The strip shows the gradient as edited: red from end to end once both stops are.
        editor.RecolourStop(0, 0x0000FF);
        editor.RecolourStop(1, 0x0000FF);
        const QImage strip = editor.preview->pixmap().toImage();
        QCOMPARE(strip.width(), GradientEditor::kPreviewWidth);
        for (int x = 0; x < strip.width(); x += 7) {
            QCOMPARE(strip.pixel(x, strip.height() / 2) & 0xFFFFFF, QRgb{0xFF0000});
        }
    }

    // Stops at awkward positions come back from the file exactly as they were.
    void savedGradientReadsBackTheSame_data()
    {
        QTest::addColumn<QList<int>>("positions");
        QTest::newRow("ends") << QList<int>{0, 65536};
        QTest::newRow("a unit from the ends") << QList<int>{1, 65535};
        QTest::newRow("near the middle, a hard edge") << QList<int>{0, 32767, 32768, 32768, 65536};
        QTest::newRow("thirds") << QList<int>{21845, 43690, 43691};
    }

    void savedGradientReadsBackTheSame()
    {
        QFETCH(QList<int>, positions);
        Gradient gradient{"test", {}};
        Colour colour = 0x102030;
        for (const int position : positions) {
            gradient.stops.push_back(GradientStop{static_cast<std::uint32_t>(position), colour});
            colour = colour * 7 + 0x0A0B0C;
            colour &= 0xFFFFFF;
        }
        GradientEditor editor(gradient, QString());
        const QString path = harness_->FilePath(QStringLiteral("saved gradient.txt"));
        QVERIFY(!editor.SaveTo(path).has_value());
        QVERIFY(!editor.Unsaved());
        const GradientRead read = ReadGradientFile(path.toStdString());
        QVERIFY2(read.gradient.has_value(), read.error.c_str());
        QCOMPARE(read.gradient->stops, gradient.stops);
    }

    // A stop's position is written as the shortest decimal that reads back to it: every one
    // of the 65537 positions comes back, and the builtin gradients' stops read as written.
    void stopPositionsReadBackAsTheShortestDecimal()
    {
        const struct {
            std::uint32_t position;
            const char* text;
        } known[] = {{0, "0"}, {kStopOne, "1"}, {kStopOne / 2, "0.5"}, {19661, "0.3"}, {49152, "0.75"}, {21845, "0.33333"}};
        for (const auto& k : known) {
            QCOMPARE(StopPositionText(k.position), QLatin1String(k.text));
        }
        for (std::uint32_t position = 0; position <= kStopOne; ++position) {
            const QString text = QStringLiteral("0 #000000\n%1 #FFFFFF\n1 #000000\n").arg(StopPositionText(position));
            const GradientRead read = ReadGradientText(text.toStdString(), "test");
            QVERIFY2(read.gradient && read.gradient->stops[1].position == position, qPrintable(text));
        }
    }

    // OK in the editor saves the edited gradient to the file named and the view takes it:
    // recoloured at once, the file in Copy's line.
    void appliedGradientIsSavedAndUsed()
    {
        ExploreWindow& window = Open();
        QVERIFY(window.PasteView(kSeahorse));
        QVERIFY(window.SetColourChoice(Choice(ColouringKind::Smooth, "fire")));
        QVERIFY(Settle());
        const QString path = harness_->FilePath(QStringLiteral("my-fire.txt"));
        window.SetEditorHook([&](GradientEditor& editor) {
            editor.SetFileAsker([&] { return path; });
            QTimer::singleShot(0, &editor, [&editor] {
                editor.RecolourStop(0, 0x00FF00);
                editor.buttons->button(QDialogButtonBox::Ok)->click();
            });
        });
        QTest::mouseClick(window.Panel()->colours->editGradient, Qt::LeftButton);
        QCOMPARE(QString::fromStdString(window.ColourChoiceNow().gradient), path);
        QVERIFY(!window.Drawing()->Busy());
        const GradientRead read = ReadGradientFile(path.toStdString());
        QVERIFY2(read.gradient.has_value(), read.error.c_str());
        QCOMPARE(read.gradient->stops.front().colour, Colour{0x00FF00});
        QCOMPARE(read.gradient->stops.size(), BuiltinGradient("fire")->stops.size());
        const QString difference = FirstDifference(window.Drawing()->Picture().convertToFormat(QImage::Format_RGB32),
                                                   FreshPicture(window));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        window.CopyView();
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral(" --gradient %1").arg(path)));
    }

    // "From file..." refuses a file that is no gradient with the reader's own message and
    // keeps the gradient it had.
    void badGradientFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("one stop") << QByteArray("0 #000000\n");
        QTest::newRow("out of order") << QByteArray("0.5 #000000\n0.25 #FFFFFF\n");
        QTest::newRow("outside 0..1") << QByteArray("0 #000000\n1.5 #FFFFFF\n");
        QTest::newRow("bad colour") << QByteArray("0 #000000\n1 #GG0000\n");
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10);
        QTest::newRow("huge") << QByteArray(static_cast<qsizetype>(kMaxGradientFileBytes) + 1, '#');
    }

    void badGradientFileIsRefused()
    {
        QFETCH(QByteArray, content);
        ExploreWindow& window = Open();
        QVERIFY(window.SetColourChoice(Choice(ColouringKind::Smooth, "ice")));
        QVERIFY(Settle());
        const QString path = Write(QStringLiteral("bad.txt"), content);
        ColouringPanel& colours = *window.Panel()->colours;
        colours.SetFileAsker([&] { return path; });
        const int fromFile = colours.gradient->count() - 1;
        Choose(colours.gradient, fromFile);
        const GradientRead read = ReadGradientFile(QFileInfo(path).absoluteFilePath().toStdString());
        QVERIFY(!read.gradient.has_value());
        QCOMPARE(window.StatusText(), QString::fromStdString(read.error));
        QCOMPARE(window.ColourChoiceNow().gradient, std::string("ice"));
        QCOMPARE(colours.gradient->currentIndex(), GradientIndex(QStringLiteral("ice")));
        QVERIFY(!window.Drawing()->Busy());
    }

    // A gradient file whose name a command line cannot hold as a plain word is refused as
    // the renderer's option refuses it: the view's line could not name it.
    void gradientFileNameMustBeAPlainWord()
    {
        ExploreWindow& window = Open();
        QVERIFY(window.SetColourChoice(Choice(ColouringKind::Smooth, "ice")));
        const QString path = Write(QStringLiteral("a gradient.txt"), QByteArray("0 #000000\n1 #FFFFFF\n"));
        ColouringPanel& colours = *window.Panel()->colours;
        colours.SetFileAsker([&] { return path; });
        Choose(colours.gradient, colours.gradient->count() - 1);
        ColourChoice probe;
        const auto problem = SetColourOption(probe, "gradient", QFileInfo(path).absoluteFilePath().toStdString());
        QVERIFY(problem.has_value());
        QCOMPARE(window.StatusText(), QString::fromStdString(*problem));
        QCOMPARE(window.ColourChoiceNow().gradient, std::string("ice"));
    }

    // The whole colouring comes back: from the settings in the next run, from a bookmark,
    // from a bookmark file, and from Copy's line pasted into another window.
    void colouringIsKeptEverywhere_data()
    {
        QTest::addColumn<ColourChoice>("choice");
        QTest::addColumn<bool>("ownFile");
        ColourChoice smooth = Choice(ColouringKind::Smooth, "spectrum");
        smooth.density = 12500000;
        smooth.scale = DensityScale::Log;
        smooth.offset = 333333;
        smooth.interior = 0x102030;
        smooth.shade = 2500000;
        ColourChoice distance = Choice(ColouringKind::Distance);
        distance.interior = 0xFFFFFF;
        distance.density = 6 * kMicro;
        QTest::newRow("smooth, every word") << smooth << false;
        QTest::newRow("smooth, a gradient file of its own") << Choice(ColouringKind::Smooth) << true;
        QTest::newRow("distance") << distance << false;
        QTest::newRow("log bands") << Choice(ColouringKind::Log) << false;
    }

    void colouringIsKeptEverywhere()
    {
        QFETCH(ColourChoice, choice);
        QFETCH(bool, ownFile);
        if (ownFile) {
            choice.gradient = Write(QStringLiteral("own-gradient.txt"), QByteArray("# two\n0 #102030\n1 #F0E0D0\n")).toStdString();
        }
        ExploreWindow* window = &Open();
        QVERIFY(window->PasteView(kSeahorse));
        QVERIFY(window->SetColourChoice(choice));
        QVERIFY(Settle());
        QCOMPARE(Words(window->ColourChoiceNow()), Words(choice));
        window->AddBookmark(QStringLiteral("coloured"));
        window->CopyView();
        const QString copied = QApplication::clipboard()->text();
        const QString marks = harness_->FilePath(QStringLiteral("marks.txt"));
        QVERIFY(window->ExportBookmarks(marks));
        window->close();

        // The next run: the settings' view in its colouring.
        window = &Open();
        QCOMPARE(Words(window->ColourChoiceNow()), Words(choice));
        QCOMPARE(window->Panel()->colouring->currentData().toInt(), static_cast<int>(choice.kind));
        // Another colouring, then the bookmark.
        QVERIFY(window->SetColourChoice(Choice(ColouringKind::Palette)));
        window->OpenBookmark(0);
        QCOMPARE(Words(window->ColourChoiceNow()), Words(choice));
        // Copy's line.
        QVERIFY(window->SetColourChoice(Choice(ColouringKind::Palette)));
        QVERIFY(window->PasteView(copied));
        QCOMPARE(Words(window->ColourChoiceNow()), Words(choice));
        // A bookmark file read by a window with no bookmarks.
        QFile::remove(harness_->FilePath(QStringLiteral("explore.ini")));
        window = &Open();
        QCOMPARE(Words(window->ColourChoiceNow()), Words(Choice(ColouringKind::Palette)));
        QCOMPARE(window->ImportBookmarks(marks), 1);
        window->OpenBookmark(0);
        QCOMPARE(Words(window->ColourChoiceNow()), Words(choice));
        QVERIFY(Settle());
    }

    // Copy's line carries the colouring's words as the renderer's options say them.
    void copiedLineNamesTheColouring()
    {
        ExploreWindow& window = Open();
        ColourChoice choice = Choice(ColouringKind::Smooth, "fire");
        choice.density = 7500000;
        choice.offset = 250000;
        QVERIFY(window.SetColourChoice(choice));
        QVERIFY(Settle());
        window.CopyView();
        QVERIFY(QApplication::clipboard()->text().endsWith(
            QStringLiteral(" --colouring smooth --gradient fire --density 7.5 --gradient-offset 0.25")));
        // The palette and the log bands name nothing else, whatever the other controls hold.
        Choose(window.Panel()->colouring, 1);
        window.CopyView();
        QVERIFY(QApplication::clipboard()->text().endsWith(QStringLiteral(" --square --colouring log")));
    }
};

QTEST_MAIN(ExploreColouringTest)
#include "tst_explore_colouring.moc"
