// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// --colouring: the log bands reach every picture path (stills, parts and their join,
// supersampled stills, the command line a PNG carries), the counts stay the same, and the
// palette stays the default.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdint>

#include "CliRun.h"
#include "LogColouring.h"

namespace vortane {
namespace {

using test::ReadAll;
using test::RunCli;

// A still drawn with the log colouring; the fields repeat the values passed in view because the
// test recomputes each expected colour from the fields instead of parsing view.
struct LogStill {
    const char* name;
    QStringList view;  // with --limit, --colors and --channels given
    // Must equal the --limit in view, or the expected colours are computed for a different limit.
    std::int32_t limit;
    std::int32_t colors;
    Channels channels;
};

// Makes gtest report a case by its name rather than dumping the struct's bytes.
void PrintTo(const LogStill& c, std::ostream* os) { *os << c.name; }

class CliLogStill : public ::testing::TestWithParam<LogStill> {};

// Every pixel of a log-coloured still is the explorer's colouring of its exact count, the
// counts are those of the palette picture, and the pictures differ.
TEST_P(CliLogStill, EveryPixelIsTheLogBandOfItsCount)
{
    const LogStill& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString logImage = dir.filePath(QStringLiteral("log.png"));
    const QString logCounts = dir.filePath(QStringLiteral("log.counts"));
    const QString paletteImage = dir.filePath(QStringLiteral("palette.png"));
    const QString paletteCounts = dir.filePath(QStringLiteral("palette.counts"));
    // The same view is drawn twice, once with --colouring log and once with the default, writing
    // both pictures and both counts files.
    auto run = RunCli(c.view + QStringList{"--colouring", "log", "--image", logImage, "--counts", logCounts});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    run = RunCli(c.view + QStringList{"--image", paletteImage, "--counts", paletteCounts});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    // The colouring changes only the colours, so the two counts files must be byte-identical.
    EXPECT_EQ(ReadAll(logCounts), ReadAll(paletteCounts));
    const QImage picture = QImage(logImage).convertToFormat(QImage::Format_RGB32);
    const QByteArray counts = ReadAll(logCounts);
    ASSERT_FALSE(picture.isNull());
    // Four little-endian bytes per pixel: 64 x 48 gives 12288 bytes.
    ASSERT_EQ(counts.size(), picture.width() * picture.height() * 4);
    int mismatches = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Counts run row by row from the top, so pixel (x, y) is at y * width + x.
            const auto count = qFromLittleEndian<std::int32_t>(counts.constData() + 4 * (y * picture.width() + x));
            const Colour colour = LogBandColour(count, c.limit, c.colors, c.channels);
            const QRgb expected = qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
            mismatches += picture.pixel(x, y) != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Without this check, a run that ignored --colouring would still pass, since the counts match
    // either way.
    EXPECT_NE(QImage(paletteImage).convertToFormat(QImage::Format_RGB32), picture);
}

// The cases cover the p plane, a z plane with a high limit and only 7 colours, and degree 4 with
// all three channels; "--channels 110" becomes {1, 1, 0}.
INSTANTIATE_TEST_SUITE_P(
    Stills, CliLogStill,
    ::testing::Values(LogStill{"PPlane",
                               {"--plane", "p", "--size", "64x48", "--limit", "300", "--colors", "340", "--channels",
                                "110", "--quiet"},
                               300, 340, {1, 1, 0}},
                      LogStill{"ZPlaneHighLimit",
                               {"--plane", "z", "--param=-0.8,0.156", "--size", "50x40", "--limit", "100000",
                                "--colors", "7", "--channels", "011", "--quiet"},
                               100000, 7, {0, 1, 1}},
                      LogStill{"DeepDegreeFour",
                               {"--plane", "p", "--degree", "4", "--centre=0.7,0.3", "--half", "0.02", "--square",
                                "--size", "33x21", "--limit", "2000", "--colors", "1000", "--channels", "111", "--quiet"},
                               2000, 1000, {1, 1, 1}}));

// kView is shared by the tests below; 40 x 24 pixels with 3 colours.
const QStringList kView{"--plane", "p",   "--centre=-0.74,0.15", "--half", "0.05", "--size",
                        "40x24",   "--limit", "800",               "--colors", "3",  "--quiet"};
// kLogView is kView plus --colouring log, so the two differ only in the colouring.
const QStringList kLogView = kView + QStringList{"--colouring", "log"};

// The picture's command line names the colouring only when it is not the palette, and
// --view-from draws a log picture again from it, byte for byte; given options override it.
TEST(CliColouring, CommandLineCarriesTheColouringAndViewFromDrawsItAgain)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("log.png"));
    const QString palette = dir.filePath(QStringLiteral("palette.png"));
    ASSERT_EQ(RunCli(kLogView + QStringList{"--image", log}).exitCode, 0);
    ASSERT_EQ(RunCli(kView + QStringList{"--image", palette}).exitCode, 0);
    // The command is stored as plain text in the PNG, so a byte search finds it; --colouring log
    // follows --channels directly, and the palette picture's command omits the option entirely.
    EXPECT_TRUE(ReadAll(log).contains("--channels 110 --colouring log"));
    EXPECT_FALSE(ReadAll(palette).contains("colouring"));

    const QString again = dir.filePath(QStringLiteral("again.png"));
    auto run = RunCli({"--view-from", log, "--image", again});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadAll(again), ReadAll(log));
    // An option given on the command line overrides the one read from the PNG: asking for the
    // palette here reproduces the palette picture byte for byte.
    run = RunCli({"--view-from", log, "--colouring", "palette", "--image", again});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadAll(again), ReadAll(palette));
}

// Parts of a log picture join into the whole; parts of different colourings are parts of
// different pictures and are refused.
TEST(CliColouring, PartsJoinOnlyWithTheirOwnColouring)
{
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.png"));
    ASSERT_EQ(RunCli(kLogView + QStringList{"--image", whole}).exitCode, 0);
    const QString top = dir.filePath(QStringLiteral("top.png"));
    const QString bottom = dir.filePath(QStringLiteral("bottom.png"));
    const QString paletteBottom = dir.filePath(QStringLiteral("palette-bottom.png"));
    // Rows 0:9 and 10:23 together cover all 24 rows exactly once.
    ASSERT_EQ(RunCli(kLogView + QStringList{"--rows", "0:9", "--image", top}).exitCode, 0);
    ASSERT_EQ(RunCli(kLogView + QStringList{"--rows", "10:23", "--image", bottom}).exitCode, 0);
    ASSERT_EQ(RunCli(kView + QStringList{"--colouring", "palette", "--rows", "10:23", "--image", paletteBottom})
                  .exitCode,
              0);
    const QString joined = dir.filePath(QStringLiteral("joined.png"));
    auto run = RunCli({"--join", joined, top, bottom});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadAll(joined), ReadAll(whole));
    // A log part and a palette part count as parts of different pictures: the join exits with 2
    // and leaves no output file.
    run = RunCli({"--join", dir.filePath(QStringLiteral("mixed.png")), top, paletteBottom});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("mixed.png"))));
}

// A supersampled still takes the colouring too, and its command line draws it again.
TEST(CliColouring, SupersampledStillTakesTheColouring)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("log.png"));
    const QString palette = dir.filePath(QStringLiteral("palette.png"));
    // The explicit --colouring=palette form below is also accepted and gives the default
    // colouring.
    ASSERT_EQ(RunCli(kLogView + QStringList{"--supersample", "2", "--image", log}).exitCode, 0);
    ASSERT_EQ(RunCli(kView + QStringList{"--colouring=palette", "--supersample", "2", "--image", palette}).exitCode,
              0);
    EXPECT_NE(QImage(log).convertToFormat(QImage::Format_RGB32),
              QImage(palette).convertToFormat(QImage::Format_RGB32));
    // In the stored command, --colouring comes before --supersample.
    EXPECT_TRUE(ReadAll(log).contains("--colouring log --supersample 2"));
    const QString again = dir.filePath(QStringLiteral("again.png"));
    const auto run = RunCli({"--view-from", log, "--image", again});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadAll(again), ReadAll(log));
}

TEST(CliColouring, RefusesAnyOtherValue)
{
    // Matching is exact: upper case, an empty value and a trailing space are all refused.
    for (const char* value : {"rainbow", "LOG", "", "log "}) {
        SCOPED_TRACE(value);
        const auto run = RunCli({"--plane", "p", "--colouring", value, "--image", "/dev/null", "--format", "png"});
        EXPECT_EQ(run.exitCode, 2);
        // Only the option's name is required in the message, not its exact wording.
        EXPECT_TRUE(run.err.contains("colouring")) << run.err.toStdString();
    }
}

}  // namespace
}  // namespace vortane
