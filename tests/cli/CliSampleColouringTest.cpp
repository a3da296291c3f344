// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// --colouring smooth and distance in the renderer: every pixel is the colour map of the sample
// --dump-values writes, the samples are the engines' own, the fast and the reference engine
// agree to the byte, parts join into the whole, the PNG's command line draws the picture
// again, and bad gradients are refused with nothing written.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

#include "CliRun.h"
#include "ColourMap.h"
#include "EscapeEngine.h"
#include "GradientFile.h"
#include "HeadlessRender.h"
#include "LinearLight.h"
#include "RenderOptions.h"
#include "RequestColours.h"
#include "ViewGeometry.h"

namespace vortane {
namespace {

using test::ReadAll;
using test::RunCli;
using test::WriteAll;

// The request the renderer makes of these arguments (with an output added).
RenderRequest RequestOf(const QStringList& arguments)
{
    // The program name comes first, as in a real command line, and "--counts x" gives the line an
    // output; nothing is written to x because the line is only parsed here.
    const ParsedCommandLine parsed =
        ParseCommandLine(QStringList{"vortane-render"} << arguments << QStringLiteral("--counts") << QStringLiteral("x"));
    EXPECT_TRUE(parsed.request) << parsed.text.toStdString();
    // A parse failure is recorded as a non-fatal failure with the parser's text, and a default
    // RenderRequest is returned so the caller can still run to its own assertions.
    return parsed.request.value_or(RenderRequest{});
}

// Every pixel's sample as the reference engine computes it in this process, in the dump's
// order (rows from the top, each from the left).
std::vector<ColourSample> ReferenceSamples(const RenderRequest& request)
{
    // The view is a reference into state, so DeriveView updates the state in place before PlaneJob
    // builds the job from it.
    ExplorerState state = StateOf(DescribePicture(request));
    PlaneView& view = ViewOf(state, request.plane);
    DeriveView(view);
    const EscapeJob job = PlaneJob(state, request.plane);
    const auto columns = static_cast<std::size_t>(job.Columns());
    const auto rows = static_cast<std::size_t>(job.Rows());
    std::vector<ColourSample> byColumn(columns * rows);
    ReferenceEngine engine;
    // The engine fills byColumn one column at a time; the count callback is ignored because only
    // the samples are compared.
    engine.RunWithSamples(job, request.colouring, byColumn, [](int, std::span<const std::int32_t>) {});
    std::vector<ColourSample> byRow(columns * rows);
    for (std::size_t c = 0; c < columns; ++c) {
        for (std::size_t k = 0; k < rows; ++k) {
            // With 3 columns and 2 rows, byColumn[c*2+k] for c = 1 and k = 0 (the bottom row)
            // lands at byRow[(2-1-0)*3+1] = byRow[4], which is column 1 of the last row.
            byRow[(rows - 1 - k) * columns + c] = byColumn[c * rows + k];  // k counts up from the bottom row
        }
    }
    return byRow;
}

bool SameSample(const ColourSample& a, const ColourSample& b)
{
    // Fields are compared with == and no tolerance, because the dump must hold the engines' exact
    // values.
    return a.count == b.count && a.nu == b.nu && a.distance == b.distance;
}

// Each case's arguments must contain --colouring followed by its word, since the test removes
// those two words to make the palette line.
struct SampleStill {
    const char* name;
    QStringList arguments;  // the picture words, with --size
};

// Gives gtest the case name to print in failure messages instead of the struct's bytes.
void PrintTo(const SampleStill& c, std::ostream* os) { *os << c.name; }

class CliSampleStill : public ::testing::TestWithParam<SampleStill> {};

// The dump holds the engines' exact samples, the picture is the colour map of the dump, the
// counts are the palette picture's, and the reference engine writes the same bytes.
TEST_P(CliSampleStill, EveryPixelIsTheColourOfItsDumpedSample)
{
    const SampleStill& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto path = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    // The default engine writes the picture, the dump and the counts in a single run.
    auto run = RunCli(c.arguments + QStringList{"--image", path("fast.png"), "--dump-values", path("fast.dump"),
                                                "--counts", path("fast.counts"), "--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The same line with the reference engine; its picture and dump must match the default run's
    // byte for byte.
    run = RunCli(c.arguments + QStringList{"--engine", "reference", "--image", path("reference.png"), "--dump-values",
                                           path("reference.dump"), "--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The same view without the colouring choice; its counts must equal the sample run's, so
    // choosing smooth or distance leaves every iteration count unchanged.
    QStringList palette = c.arguments;
    const qsizetype colouring = palette.indexOf(QStringLiteral("--colouring"));
    palette.remove(colouring, 2);
    run = RunCli(palette + QStringList{"--counts", path("palette.counts"), "--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    EXPECT_EQ(ReadAll(path("fast.png")), ReadAll(path("reference.png")));
    EXPECT_EQ(ReadAll(path("fast.dump")), ReadAll(path("reference.dump")));
    EXPECT_EQ(ReadAll(path("fast.counts")), ReadAll(path("palette.counts")));

    // The request is parsed again in this process to get the limit and the colouring that the
    // colour map needs.
    const RenderRequest request = RequestOf(c.arguments);
    const std::vector<ColourSample> dumped = ColourSamplesOf(ReadAll(path("fast.dump")));
    const QImage picture = QImage(path("fast.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    // The dump holds exactly one sample per pixel, and the loop below relies on this when it
    // indexes it.
    ASSERT_EQ(dumped.size(), static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()));
    // Recomputed here without the command-line tool, so the dump is checked against samples that
    // the file writer did not produce.
    const std::vector<ColourSample> reference = ReferenceSamples(request);
    ASSERT_EQ(reference.size(), dumped.size());

    // The gradient is looked up by the colouring's own gradient name, and its error text is shown
    // if it cannot be found.
    const GradientRead gradient = FindGradient(GradientName(request.colouring));
    ASSERT_TRUE(gradient.gradient) << gradient.error;
    const ColourMap map(request.colouring, *gradient.gradient);
    const QByteArray counts = ReadAll(path("fast.counts"));
    int wrongColours = 0;
    int wrongSamples = 0;
    int wrongCounts = 0;
    int escaped = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Row-major index from the top-left pixel, matching the dump's order; in a
            // 60-pixel-wide picture, pixel (2, 1) is sample 62.
            const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()) + static_cast<std::size_t>(x);
            const ColourSample& sample = dumped[i];
            // The picture was converted to RGB32, which is opaque, and qRgb also gives full alpha,
            // so the two values compare only on red, green and blue.
            const Colour colour = map.SampleColour(sample, request.limit);
            wrongColours += picture.pixel(x, y) != qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour)) ? 1 : 0;
            wrongSamples += SameSample(sample, reference[i]) ? 0 : 1;
            // The counts file holds one little-endian 32-bit count per pixel, so pixel i's count
            // starts at byte 4*i.
            wrongCounts += sample.count != qFromLittleEndian<std::int32_t>(counts.constData() + 4 * i) ? 1 : 0;
            // A count below the limit marks a pixel that escaped.
            escaped += sample.count < request.limit ? 1 : 0;
        }
    }
    EXPECT_EQ(wrongColours, 0);
    EXPECT_EQ(wrongSamples, 0);
    EXPECT_EQ(wrongCounts, 0);
    // The view shows the outside of the set, in more than one colour.
    EXPECT_GT(escaped, 0);
    // Counting pixels that differ from the top-left one shows that the picture holds more than one
    // colour.
    int unlikeTheFirst = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            unlikeTheFirst += picture.pixel(x, y) != picture.pixel(0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(unlikeTheFirst, 0);
}

// The cases cover both colourings, the p and z planes, degree 3, a log density scale with shading
// and offset, and a deep view at half-width 1e-10; each case's name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Stills, CliSampleStill,
    ::testing::Values(
        SampleStill{"SmoothHome", {"--plane", "p", "--size", "60x45", "--colouring", "smooth"}},
        SampleStill{"SmoothSeahorseLogScaleShaded",
                    {"--plane", "p", "--centre=-0.745,0.11", "--half", "0.01", "--square", "--size", "48x36",
                     "--limit", "2000", "--colouring", "smooth", "--gradient", "fire", "--density", "1.5",
                     "--density-scale", "log", "--gradient-offset", "0.3", "--interior", "203040", "--shade", "2"}},
        SampleStill{"DistanceJuliaDegreeThree",
                    {"--plane", "z", "--degree", "3", "--param=0.4,0.1", "--size", "40x40", "--limit", "500",
                     "--colouring", "distance", "--density", "5"}},
        SampleStill{"DistanceDeepSeahorse",
                    {"--plane", "p", "--centre=-0.743643887037158704752191506114774,0.131825904205311970493132056385139",
                     "--half", "1e-10", "--square", "--size", "32x24", "--limit", "6000", "--colouring", "distance",
                     "--gradient", "spectrum"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both views are 24 rows high, so the row parts 0:6, 7:7 and 8:23, each taken as an inclusive
// first:last range, cover rows 0 to 23 once each.
const QStringList kSmooth{"--plane",   "p",     "--centre=-0.745,0.11", "--half", "0.02",     "--size", "40x24",
                          "--limit",   "600",   "--colouring",          "smooth", "--gradient", "ice",  "--quiet"};
const QStringList kDistance{"--plane", "p",     "--centre=-0.745,0.11", "--half", "0.02",      "--size", "40x24",
                            "--limit", "600",   "--colouring",          "distance", "--quiet"};

// Parts (--rows, --shard) of a smooth and a distance picture join into the whole, byte for byte.
TEST(CliSampleColouring, PartsJoinIntoTheWhole)
{
    // Each view gets its own temporary directory, so files from the smooth run never meet the
    // distance run.
    for (const QStringList& view : {kSmooth, kDistance}) {
        SCOPED_TRACE(view.join(QLatin1Char(' ')).toStdString());
        QTemporaryDir dir;
        const QString whole = dir.filePath(QStringLiteral("whole.png"));
        ASSERT_EQ(RunCli(view + QStringList{"--image", whole}).exitCode, 0);
        QStringList parts;
        for (const char* rows : {"0:6", "7:7", "8:23"}) {
            // Part files are named from the first character of the range, giving rows-0, rows-7
            // and rows-8, which are distinct and sort in row order.
            parts << dir.filePath(QStringLiteral("rows-%1.png").arg(QLatin1String(rows).left(1)));
            ASSERT_EQ(RunCli(view + QStringList{"--rows", rows, "--image", parts.last()}).exitCode, 0);
        }
        const QString joined = dir.filePath(QStringLiteral("joined.png"));
        // --join takes the output file first and then the parts in row order.
        auto run = RunCli(QStringList{"--join", joined} + parts);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(ReadAll(joined), ReadAll(whole));
        QStringList shards;
        for (int k = 0; k < 3; ++k) {
            shards << dir.filePath(QStringLiteral("shard-%1.png").arg(k));
            // Shards 0/3, 1/3 and 2/3 make up the picture a second way; joined.png is overwritten,
            // so the next comparison checks only the shard join.
            ASSERT_EQ(RunCli(view + QStringList{"--shard", QStringLiteral("%1/3").arg(k), "--image", shards.last()}).exitCode, 0);
        }
        run = RunCli(QStringList{"--join", joined} + shards);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(ReadAll(joined), ReadAll(whole));
    }
}

// The PNG's command line names every colour word, and --view-from draws the picture again,
// also with a gradient file; a given word overrides the picture's.
TEST(CliSampleColouring, CommandLineCarriesTheWordsAndViewFromDrawsItAgain)
{
    QTemporaryDir dir;
    const QString gradient = dir.filePath(QStringLiteral("sunset.gradient"));
    // A gradient file with a comment line and three stops at 0, 0.45 and 1.
    WriteAll(gradient, "# sunset\n0 #1A0533\n0.45 #E0623A\n1 #FFE8A0\n");
    const QString first = dir.filePath(QStringLiteral("first.png"));
    // mid(0, 11) keeps the eleven words from --plane to "smooth", dropping --gradient ice and
    // --quiet so that the file's gradient takes its place.
    const QStringList view = kSmooth.mid(0, 11) + QStringList{"--gradient", gradient, "--density", "7.5",
                                                              "--gradient-offset", "0.125", "--interior", "102030"};
    auto run = RunCli(view + QStringList{"--image", first});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The PNG is searched for these bytes, so they must appear in this order, with the gradient
    // path in UTF-8.
    const QByteArray words = "--colouring smooth --gradient " + gradient.toUtf8() +
                             " --density 7.5 --gradient-offset 0.125 --interior 102030";
    EXPECT_TRUE(ReadAll(first).contains(words));

    const QString again = dir.filePath(QStringLiteral("again.png"));
    // --view-from with no other words must reproduce the PNG byte for byte, line included.
    run = RunCli({"--view-from", first, "--image", again});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadAll(again), ReadAll(first));
    // Overriding one word must change the picture, and the new offset must appear in the line the
    // PNG records.
    run = RunCli({"--view-from", first, "--gradient-offset", "0.625", "--image", again});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_NE(ReadAll(again), ReadAll(first));
    EXPECT_TRUE(ReadAll(again).contains("--gradient-offset 0.625"));
}

// A supersampled smooth picture is the linear-light mean of the smooth picture K times as
// large (the smooth value does not depend on the pixel size), and its line draws it again.
TEST(CliSampleColouring, SupersampledSmoothIsTheMeanOfTheLargerPicture)
{
    QTemporaryDir dir;
    // The line carries no --size, so each run adds its own: 30x20 supersampled twice, and 60x40
    // plain.
    const QStringList view{"--plane", "z", "--param=-0.8,0.156", "--half", "1.2", "--limit", "300",
                           "--colouring", "smooth", "--gradient", "spectrum", "--quiet"};
    const QString supersampled = dir.filePath(QStringLiteral("k2.png"));
    const QString large = dir.filePath(QStringLiteral("large.png"));
    ASSERT_EQ(RunCli(view + QStringList{"--size", "30x20", "--supersample", "2", "--image", supersampled}).exitCode, 0);
    ASSERT_EQ(RunCli(view + QStringList{"--size", "60x40", "--image", large}).exitCode, 0);
    const QImage small = QImage(supersampled).convertToFormat(QImage::Format_RGB32);
    const QImage big = QImage(large).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(small.size(), QSize(30, 20));
    ASSERT_EQ(big.size(), QSize(60, 40));
    // The sub-pixels are the pixels of the picture at twice the size over the same view.
    int wrong = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            // Four linear-light values per channel are added as 64-bit integers, so the sum cannot
            // overflow whatever range Linear returns.
            std::uint64_t sum[3] = {0, 0, 0};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    // Small pixel (x, y) covers big pixels 2x to 2x+1 and 2y to 2y+1; pixel (3, 5)
                    // covers (6..7, 10..11).
                    const QRgb p = big.pixel(2 * x + dx, 2 * y + dy);
                    sum[0] += Linear(static_cast<std::uint8_t>(qRed(p)));
                    sum[1] += Linear(static_cast<std::uint8_t>(qGreen(p)));
                    sum[2] += Linear(static_cast<std::uint8_t>(qBlue(p)));
                }
            }
            // NearestCode receives the block's sum together with its count of 4 sub-pixels, and
            // the supersampled pixel must match the result exactly.
            const QRgb expected = qRgb(NearestCode(sum[0], 4), NearestCode(sum[1], 4), NearestCode(sum[2], 4));
            wrong += small.pixel(x, y) != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
    const QString again = dir.filePath(QStringLiteral("again.png"));
    // Reproducing the supersampled PNG from its own line shows that the recorded line includes
    // --supersample 2.
    const auto run = RunCli({"--view-from", supersampled, "--image", again});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadAll(again), ReadAll(supersampled));
}

// The Julia image of a smooth Z plane is cut from the picture, as in every colouring.
TEST(CliSampleColouring, JuliaImageIsCutFromTheSmoothPicture)
{
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("z.png"));
    const QString julia = dir.filePath(QStringLiteral("j.png"));
    // No --size is given, so the picture has the renderer's own size; the Julia image must be 200
    // by 200 and equal to the picture's top-left 200 by 200 corner.
    const auto run = RunCli({"--plane", "z", "--param=-0.8,0.156", "--colouring", "distance", "--gradient", "ice",
                             "--image", image, "--julia-image", julia, "--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage picture = QImage(image).convertToFormat(QImage::Format_RGB32);
    const QImage cut = QImage(julia).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(cut.size(), QSize(200, 200));
    EXPECT_EQ(cut, picture.copy(0, 0, 200, 200));
}

// A gradient that cannot be used: exit 2, the reader's message, nothing written.
struct BadGradient {
    const char* name;
    QByteArray text;   // written to the file unless `make` makes something else there
    int make;          // 0 a file with `text`, 1 a FIFO, 2 a directory, 3 a link to /dev/zero, 4 nothing
    // A substring expected somewhere in standard error, after the fixed prefix that names the
    // option and the path.
    const char* message;
};

void PrintTo(const BadGradient& c, std::ostream* os) { *os << c.name; }

class CliBadGradient : public ::testing::TestWithParam<BadGradient> {};

TEST_P(CliBadGradient, IsRefusedWithItsProblemAndNothingWritten)
{
    const BadGradient& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString gradient = dir.filePath(QStringLiteral("g.gradient"));
    // The path in the file system's byte encoding, used both by the POSIX calls and for the
    // expected message prefix.
    const QByteArray encoded = QFile::encodeName(gradient);
    // Case 4 falls to the default and creates nothing, so the gradient path does not exist.
    switch (c.make) {
    case 0: WriteAll(gradient, c.text); break;
    case 1: ASSERT_EQ(::mkfifo(encoded.constData(), 0600), 0); break;
    case 2: ASSERT_EQ(::mkdir(encoded.constData(), 0700), 0); break;
    // Reading through a link to /dev/zero gives endless zero bytes, so, as the case's message
    // shows, the refusal comes from the size limit.
    case 3: ASSERT_EQ(::symlink("/dev/zero", encoded.constData()), 0); break;
    default: break;
    }
    const QString image = dir.filePath(QStringLiteral("out.png"));
    const QString dump = dir.filePath(QStringLiteral("out.dump"));
    // Both an image and a dump are requested, so the test can check that the refusal leaves
    // neither file behind.
    const auto run = RunCli({"--plane", "p", "--size", "20x20", "--colouring", "smooth", "--gradient", gradient,
                             "--image", image, "--dump-values", dump});
    // Exit code 2, with standard error starting with the program name, the option and the path
    // bytes.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith("vortane-render: --gradient: " + encoded + ": ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(image));
    EXPECT_FALSE(QFile::exists(dump));
}

// The file cases cover too few stops, stop order, range, colour syntax, size, non-text content,
// file kinds and a missing file; the case's name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Files, CliBadGradient,
    ::testing::Values(
        BadGradient{"OneStop", "0 #000000\n", 0, "at least 2 stops"},
        BadGradient{"NoStops", "# nothing but a comment\n\n", 0, "at least 2 stops"},
        BadGradient{"OutOfOrder", "0 #000000\n0.6 #FFFFFF\n0.4 #808080\n", 0, "line 3: position 0.4 comes after"},
        BadGradient{"OutsideZeroToOne", "0 #000000\n1.5 #FFFFFF\n", 0, "line 2: position 1.5 is outside 0..1"},
        BadGradient{"NegativePosition", "-0.1 #000000\n1 #FFFFFF\n", 0, "line 1: position -0.1 is outside 0..1"},
        BadGradient{"BadColour", "0 #000000\n1 #GGGGGG\n", 0, "line 2: \"#GGGGGG\" is not a colour"},
        BadGradient{"ColourName", "0 black\n1 white\n", 0, "\"black\" is not a colour"},
        BadGradient{"Huge", QByteArray(70000, '#') + "\n0 #000000\n1 #FFFFFF\n", 0, "larger than 64 KiB"},
        BadGradient{"BinaryJunk", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 0, "not a gradient text file"},
        BadGradient{"Fifo", {}, 1, "a directory, a FIFO or a socket"},
        BadGradient{"Directory", {}, 2, "a directory, a FIFO or a socket"},
        BadGradient{"LinkToDevZero", {}, 3, "larger than 64 KiB"},
        BadGradient{"Missing", {}, 4, "cannot open the gradient file"}),
    [](const auto& info) { return std::string(info.param.name); });

// Smooth and distance are drawn in the proved arithmetic too, wherever it draws (a still
// forced proved, auto choosing it, a film whose deep frames are proved); only the distance
// estimate below the 80-bit format's range is refused, with nothing written.
TEST(CliSampleColouring, TheProvedArithmeticDrawsThem)
{
    QTemporaryDir dir;
    // The first line forces proved; the second leaves the arithmetic unset at half-width 1e-20;
    // the third is a three-frame film zooming from 1e-12 to 1e-24.
    const QStringList drawn[] = {
        {"--plane", "p", "--size", "16x12", "--colouring", "smooth", "--arithmetic", "proved"},
        {"--plane", "p", "--centre=-1.25,0.02", "--half", "1e-20", "--size", "16x12", "--colouring", "distance"},
        {"--plane", "p", "--centre=0,1", "--zoom-from", "1e-12", "--half", "1e-24", "--size", "16x12",
         "--colouring", "smooth", "--frames", "3"},
    };
    for (const QStringList& line : drawn) {
        SCOPED_TRACE(line.join(QLatin1Char(' ')).toStdString());
        QTemporaryDir out;
        const bool film = line.contains(QStringLiteral("--frames"));
        // A film writes one file per frame through the %d pattern; each line has its own
        // directory, so counting PNG files counts only that run's output.
        const QString output = out.filePath(film ? QStringLiteral("f%d.png") : QStringLiteral("out.png"));
        const auto run = RunCli(line + QStringList{"--image", output});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(QDir(out.path()).entryList({QStringLiteral("*.png")}, QDir::Files).size(), film ? 3 : 1);
    }
    // One still and one film, both ending at half-width 1e-4920, must be refused with the same
    // message.
    const QStringList refused[] = {
        {"--plane", "p", "--centre=-1.25,0.02", "--half", "1e-4920", "--size", "16x12", "--colouring", "distance",
         "--image", dir.filePath(QStringLiteral("out.png"))},
        {"--plane", "p", "--centre=-1.25,0.02", "--zoom-from", "1e-4000", "--half", "1e-4920", "--size", "16x12",
         "--colouring", "distance", "--frames", "2", "--image", dir.filePath(QStringLiteral("f%d.png"))},
    };
    for (const QStringList& line : refused) {
        SCOPED_TRACE(line.join(QLatin1Char(' ')).toStdString());
        const auto run = RunCli(line);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains("needs a pixel step of at least 1e-4898")) << run.err.toStdString();
        // Both refused runs share dir, so after the second run this check covers both runs'
        // output.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

// --dump-values belongs to one plain smooth or distance picture.
TEST(CliSampleColouring, DumpValuesIsRefusedWhereItHoldsNoPicture)
{
    // Each case pairs a line with a substring of its expected refusal; --supersample and --frames
    // are refused with the same "not with --frames" text.
    const struct {
        QStringList line;
        const char* message;
    } cases[] = {
        {{"--plane", "p", "--dump-values", "d"}, "--dump-values: only with --colouring smooth or distance"},
        {{"--plane", "p", "--colouring", "log", "--dump-values", "d"}, "only with --colouring smooth or distance"},
        {{"--plane", "p", "--colouring", "smooth", "--supersample", "2", "--dump-values", "d"}, "not with --frames"},
        {{"--plane", "p", "--colouring", "smooth", "--frames", "2", "--dump-values", "d"}, "not with --frames"},
        {{"--plane", "p", "--colouring", "smooth", "--dump-values", "d", "--counts", "d"}, "name the same file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.join(QLatin1Char(' ')).toStdString());
        // Exit code 2 and the message are the only checks; whether a file named d exists
        // afterwards is not checked.
        const auto run = RunCli(c.line);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
}

}  // namespace
}  // namespace vortane
