// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "BallOrbit.h"
#include "CliRun.h"
#include "DeepDecimal.h"
#include "DeepView.h"
#include "PictureCommandText.h"

namespace vortane {
namespace {

using test::Entries;
using test::ReadAll;
using test::RunCli;

// A view 80 bits cannot resolve: its columns 2e-21 apart about the point i, on the plane's
// boundary, so that the counts differ from pixel to pixel.
const QStringList kDeepView{"--plane", "p", "--centre=0,1", "--half=1e-19", "--size", "24x16", "--limit", "300"};
// kDeepWidth and kDeepHeight must match the "--size 24x16" in kDeepView, because every test below
// indexes the counts file as kDeepHeight rows of kDeepWidth values.
constexpr int kDeepWidth = 24;
constexpr int kDeepHeight = 16;

// The issue's line: 80 bits give it a handful of distinct columns.
const QStringList kCollapsedLine{"--plane", "p", "--centre=-0.743643887037151,0.131825904205330", "--half=1e-19",
                                 "--size", "320x180", "--square"};

// Splits the raw counts file into 32-bit counts in the host's byte order; the integer division
// drops any trailing bytes short of a whole count, so a 1536-byte file gives 384 values, one per
// pixel of 24 x 16.
std::vector<std::int32_t> Counts(const QByteArray& bytes)
{
    std::vector<std::int32_t> counts(static_cast<std::size_t>(bytes.size()) / 4);
    std::memcpy(counts.data(), bytes.constData(), counts.size() * 4);
    return counts;
}

// Gives the command line stored in a PNG, or an empty string when ReadPictureCommand returns any
// other alternative, so a failed read makes the find() checks below fail instead of throwing.
std::string CommandOf(const QString& png)
{
    const auto command = ReadPictureCommand(png);
    return std::holds_alternative<std::string>(command) ? std::get<std::string>(command) : std::string();
}

// No --arithmetic is given here, so the default must pick the deep arithmetic by itself; the proof
// is that the counts vary across the view as they could not on a collapsed grid.
TEST(CliArithmetic, AutoDrawsAViewBelowEightyBitsProvedWithDistinctColumnsAndRows)
{
    QTemporaryDir dir;
    const QString counts = dir.filePath(QStringLiteral("c.bin"));
    const auto result = RunCli(QStringList(kDeepView) << "--counts" << counts);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const auto values = Counts(ReadAll(counts));
    ASSERT_EQ(values.size(), static_cast<std::size_t>(kDeepWidth * kDeepHeight));
    std::set<std::vector<std::int32_t>> columns;
    std::set<std::vector<std::int32_t>> rows;
    for (int i = 0; i < kDeepWidth; ++i) {
        std::vector<std::int32_t> column;
        for (int j = 0; j < kDeepHeight; ++j) {
            // The file is row-major, so pixel (i, j) sits at j * 24 + i; a column collects one
            // value from each of the 16 rows.
            column.push_back(values[static_cast<std::size_t>(j * kDeepWidth + i)]);
        }
        columns.insert(column);
    }
    for (int j = 0; j < kDeepHeight; ++j) {
        // Each row is one contiguous slice of 24 values, from offset j * 24 up to (j + 1) * 24.
        rows.insert(std::vector<std::int32_t>(values.begin() + j * kDeepWidth, values.begin() + (j + 1) * kDeepWidth));
    }
    // The 80-bit grid has at most two distinct plane points across the width here.
    EXPECT_GE(columns.size(), static_cast<std::size_t>(kDeepWidth / 2));
    // With 16 rows at least 8 must differ, just as at least 12 of the 24 columns must.
    EXPECT_GE(rows.size(), static_cast<std::size_t>(kDeepHeight / 2));
}

TEST(CliArithmetic, ProvedCountsAreTheBallPathsCounts)
{
    QTemporaryDir dir;
    const QString counts = dir.filePath(QStringLiteral("c.bin"));
    const QString bmp = dir.filePath(QStringLiteral("p.bmp"));
    const auto result =
        RunCli(QStringList(kDeepView) << "--arithmetic" << "proved" << "--counts" << counts << "--image" << bmp);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The picture is a BMP of the view's size: 24 x 16 pixels of three bytes, rows of 72 bytes.
    const QByteArray picture = ReadAll(bmp);
    EXPECT_TRUE(picture.startsWith("BM"));
    // 54 header bytes plus 24 * 16 * 3 = 1152 pixel bytes give 1206; a 72-byte row is already a
    // multiple of four, so BMP row padding adds nothing.
    EXPECT_EQ(picture.size(), 54 + kDeepWidth * kDeepHeight * 3);
    const auto values = Counts(ReadAll(counts));
    ASSERT_EQ(values.size(), static_cast<std::size_t>(kDeepWidth * kDeepHeight));
    // Builds the same view as kDeepView in deep decimals: centre (0, 1), half 1e-19 on both axes,
    // start and parameter at zero, limit 300. Any change to kDeepView must be copied here, or the
    // counts will no longer match.
    deep::DeepView view;
    view.plane = PlaneKind::P;
    view.centreX = *deep::ReadDeepDecimal("0").value;
    view.centreY = *deep::ReadDeepDecimal("1").value;
    view.halfX = *deep::ReadDeepDecimal("1e-19").value;
    view.halfY = view.halfX;
    view.width = kDeepWidth;
    view.height = kDeepHeight;
    view.startX = *deep::ReadDeepDecimal("0").value;
    view.startY = view.startX;
    view.paramX = view.startX;
    view.paramY = view.startX;
    view.limit = 300;
    // Checks the four corners, the two pixels around the centre and one more, each against
    // BallPixelCount at the same (i, j) the file uses.
    for (const auto& [i, j] : {std::pair{0, 0}, {23, 0}, {0, 15}, {23, 15}, {11, 7}, {12, 8}, {5, 10}}) {
        EXPECT_EQ(values[static_cast<std::size_t>(j * kDeepWidth + i)], deep::BallPixelCount(view, i, j))
            << "pixel " << i << "," << j;
    }
}

// Forcing x87 on a line that 80 bits cannot resolve is a usage error. Left at its default, the
// program draws the same line with proved arithmetic and records that choice in the picture's
// command.
TEST(CliArithmetic, TheIssuesCollapsedLineIsDrawnProvedByAutoAndRefusedWithX87)
{
    QTemporaryDir dir;
    const QString counts = dir.filePath(QStringLiteral("c.bin"));
    const auto refused = RunCli(QStringList(kCollapsedLine) << "--arithmetic=x87" << "--counts" << counts);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains("--arithmetic x87: the 80-bit arithmetic cannot resolve this view's pixel grid"))
        << refused.err.toStdString();
    // The directory must stay empty, so a refused run does not create the counts file, not even a
    // partial one.
    EXPECT_TRUE(Entries(dir.path()).isEmpty());

    const QString png = dir.filePath(QStringLiteral("p.png"));
    const auto drawn = RunCli(QStringList(kCollapsedLine) << "--image" << png << "--progress");
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err.toStdString();
    const std::string command = CommandOf(png);
    // The stored command keeps the centre as it was typed and adds a --half-y after --half; only
    // its presence is checked, not its value.
    EXPECT_NE(command.find("--centre=-0.743643887037151,0.131825904205330 --half=1e-19 --half-y="), std::string::npos)
        << command;
    // The command records the arithmetic that was actually chosen, so redrawing from it does not
    // depend on the default choosing again.
    EXPECT_NE(command.find(" --arithmetic proved"), std::string::npos) << command;
}

// The centre has far more digits than a double holds; the PNG's command must keep every one of
// them, or a redraw would land on another view.
TEST(CliArithmetic, ProvedPictureKeepsEveryDigitAndRedrawsFromItsPngToTheSameFile)
{
    QTemporaryDir dir;
    const QString centre = QStringLiteral("0.0000000000000000000000000000000000000123456789012345678901,"
                                          "1.000000000000000000000000000000000000000000000000000000007");
    const QString first = dir.filePath(QStringLiteral("a.png"));
    const auto drawn = RunCli({"--plane", "p", "--centre=" + centre, "--half=3e-40", "--size", "12x9", "--square",
                               "--limit", "200", "--image", first});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err.toStdString();
    const std::string command = CommandOf(first);
    EXPECT_NE(command.find("--centre=" + centre.toStdString() + " --half=3e-40 "), std::string::npos) << command;
    EXPECT_NE(command.find("--arithmetic proved"), std::string::npos) << command;

    const QString again = dir.filePath(QStringLiteral("b.png"));
    // --view-from takes the whole view from the PNG's command; only the output path is given here.
    const auto redrawn = RunCli({"--view-from", first, "--image", again});
    ASSERT_EQ(redrawn.exitCode, 0) << redrawn.err.toStdString();
    // Byte equality requires the output to be deterministic, including the command stored inside
    // the file.
    EXPECT_EQ(ReadAll(again), ReadAll(first));
}

// A view that 80 bits resolve keeps the default arithmetic, and its command names none; naming x87
// explicitly must give the same bytes.
TEST(CliArithmetic, ResolvedViewStaysX87AndItsCommandNamesNoArithmetic)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("a.png"));
    const auto result = RunCli({"--plane", "p", "--centre=-0.75,0.1", "--half=1e-3", "--size", "16x12", "--image", png});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const std::string command = CommandOf(png);
    // --half=1e-3 is written back as 0.001, so the command carries a normalised value, not the
    // typed text.
    EXPECT_NE(command.find("--centre=-0.75,0.1 --half=0.001 "), std::string::npos) << command;
    EXPECT_EQ(command.find("arithmetic"), std::string::npos) << command;
    const QString x87 = dir.filePath(QStringLiteral("b.png"));
    ASSERT_EQ(RunCli({"--plane", "p", "--centre=-0.75,0.1", "--half=1e-3", "--size", "16x12", "--arithmetic", "x87",
                      "--image", x87})
                  .exitCode,
              0);
    EXPECT_EQ(ReadAll(x87), ReadAll(png));
}

// Shards drawn with proved arithmetic must join into exactly the file of one whole run, with
// counts equal too.
TEST(CliArithmetic, ProvedPartsJoinIntoTheFileOfOneRun)
{
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.png"));
    const QString wholeCounts = dir.filePath(QStringLiteral("whole.bin"));
    ASSERT_EQ(RunCli(QStringList(kDeepView) << "--image" << whole << "--counts" << wholeCounts).exitCode, 0);
    QStringList parts;
    QByteArray partCounts;
    for (int k = 0; k < 3; ++k) {
        const QString part = dir.filePath(QStringLiteral("part%1.png").arg(k));
        const QString counts = dir.filePath(QStringLiteral("part%1.bin").arg(k));
        const auto result =
            RunCli(QStringList(kDeepView) << "--shard" << QStringLiteral("%1/3").arg(k) << "--image" << part << "--counts"
                                          << counts);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        parts << part;
        // Shard k holds consecutive rows in order, so appending the shards' counts in k order must
        // rebuild the whole file.
        partCounts += ReadAll(counts);
    }
    EXPECT_EQ(partCounts, ReadAll(wholeCounts));
    const QString joined = dir.filePath(QStringLiteral("joined.png"));
    const auto join = RunCli(QStringList{"--join", joined} << parts);
    ASSERT_EQ(join.exitCode, 0) << join.err.toStdString();
    EXPECT_EQ(ReadAll(joined), ReadAll(whole));
}

// Both the stderr progress line and the help text must name the arithmetic.
TEST(CliArithmetic, ProgressLineAndHelpNameTheArithmetic)
{
    QTemporaryDir dir;
    // Inside the cardioid every pixel runs to the limit: long enough for the line to be drawn.
    const auto result = RunCli({"--plane", "p", "--centre=-0.5,0", "--half=1e-19", "--size", "32x24", "--limit",
                                "60000", "--progress", "--counts", dir.filePath(QStringLiteral("c.bin"))});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("vortane-render: proved arithmetic, ")) << result.err.toStdString();
    // simplified() collapses runs of whitespace, so the check does not depend on how the help text
    // wraps or aligns its lines.
    const QString help = QString::fromUtf8(RunCli({"--help"}).out).simplified();
    EXPECT_TRUE(help.contains(QStringLiteral("--arithmetic <x87|proved|auto>"))) << help.toStdString();
}

}  // namespace
}  // namespace vortane
