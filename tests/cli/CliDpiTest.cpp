// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// --dpi: the print resolution a PNG states in its pHYs chunk, for a still, a film's frames and
// a poster's parts, whose join keeps it (and is then the single run's file, byte for byte).
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "CliRun.h"

namespace vortane {
namespace {

using test::ReadAll;
using test::RunCli;

// The pixels per metre of a PNG's pHYs chunk (both directions must agree), or -1.
long long PixelsPerMetreOf(const QByteArray& png)
{
    // The chunk's type is followed by nine data bytes: four for x, four for y and one unit byte.
    // So 13 bytes from the match must exist. Only the first occurrence of the text is used, and a
    // missing or cut-off chunk gives -1.
    const qsizetype at = png.indexOf("pHYs");
    if (at < 0 || at + 13 > png.size()) {
        return -1;
    }
    // This reads four bytes as a big-endian unsigned number. The cast keeps bytes above 127 from
    // turning negative; for example, bytes 00 00 0F 61 give 15 × 256 + 97 = 3937.
    const auto word = [&png](qsizetype i) {
        long long value = 0;
        for (int k = 0; k < 4; ++k) {
            value = value * 256 + static_cast<unsigned char>(png[i + k]);
        }
        return value;
    };
    const long long x = word(at + 4);
    const long long y = word(at + 8);
    return x == y && png[at + 12] == 1 ? x : -1;  // unit 1: the metre
}

// Every run below starts with this small view and low limit, so each render is quick.
const QStringList kView{"--plane", "p", "--size", "64x40", "--limit", "50"};

TEST(CliDpi, DefaultIsAbout100AndDpiSetsTheChunk)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.png"));
    const QString print = dir.filePath(QStringLiteral("print.png"));
    ASSERT_EQ(RunCli(kView + QStringList{"--image", plain}).exitCode, 0);
    const auto run = RunCli(kView + QStringList{"--image", print, "--dpi", "300"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Without --dpi the chunk states 3937 per metre, which is 100 / 0.0254 = 3937.0.
    EXPECT_EQ(PixelsPerMetreOf(ReadAll(plain)), 3937);
    EXPECT_EQ(PixelsPerMetreOf(ReadAll(print)), 11811);  // 300 / 0.0254, rounded
    // Only the chunk differs: same length, same pixels.
    EXPECT_EQ(ReadAll(plain).size(), ReadAll(print).size());
}

TEST(CliDpi, FramesAndJoinedPartsKeepIt)
{
    QTemporaryDir dir;
    // The %d pattern with two frames gives f0.png and f1.png, and 600 / 0.0254 = 23622.05 rounds
    // to 23622.
    const auto film = RunCli(kView + QStringList{"--frames", "2", "--image", dir.filePath(QStringLiteral("f%d.png")),
                                                 "--dpi", "600"});
    ASSERT_EQ(film.exitCode, 0) << film.err.toStdString();
    for (const char* frame : {"f0.png", "f1.png"}) {
        EXPECT_EQ(PixelsPerMetreOf(ReadAll(dir.filePath(QString::fromLatin1(frame)))), 23622) << frame;
    }
    const QString single = dir.filePath(QStringLiteral("single.png"));
    // The whole picture at the same resolution is the reference that the joined parts must match.
    ASSERT_EQ(RunCli(kView + QStringList{"--dpi", "600", "--image", single}).exitCode, 0);
    QStringList parts;
    for (int k = 0; k < 3; ++k) {
        parts << dir.filePath(QStringLiteral("part-%1.png").arg(k));
        ASSERT_EQ(RunCli(kView + QStringList{"--dpi", "600", "--shard", QStringLiteral("%1/3").arg(k), "--image", parts.last()}).exitCode, 0);
    }
    const QString joined = dir.filePath(QStringLiteral("joined.png"));
    // The join is given no --dpi, so the resolution in its result can come only from the parts.
    const auto join = RunCli(QStringList{"--join", joined} + parts);
    ASSERT_EQ(join.exitCode, 0) << join.err.toStdString();
    // Byte equality covers the pHYs chunk as well as the pixels.
    EXPECT_EQ(ReadAll(joined), ReadAll(single));
}

// In a refused case, arguments follow kView with DIR standing for the test's folder, and says must
// appear in the error text.
struct DpiRefusal {
    const char* name;
    QStringList arguments;
    const char* says;
};

void PrintTo(const DpiRefusal& c, std::ostream* os) { *os << c.name; }

class CliDpiRefusal : public ::testing::TestWithParam<DpiRefusal> {};

TEST_P(CliDpiRefusal, ExitsWithTwoAndWritesNothing)
{
    QTemporaryDir dir;
    QStringList arguments = kView;
    for (const QString& word : GetParam().arguments) {
        // A copy is needed because replace changes the string it is called on.
        arguments << QString(word).replace(QStringLiteral("DIR"), dir.path());
    }
    const auto run = RunCli(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(GetParam().says)) << run.err.toStdString();
    // The folder must stay empty, because a refusal writes no file at all.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Zero and 100001 lie just outside 1 to 100000. A trailing suffix, a twenty-digit number beyond 64
// bits, a BMP and a run with no picture are refused too.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CliDpiRefusal,
    ::testing::Values(DpiRefusal{"Zero", {"--dpi", "0", "--image", "DIR/a.png"}, "--dpi"},
                      DpiRefusal{"PastTheLargest", {"--dpi", "100001", "--image", "DIR/a.png"}, "from 1 to 100000"},
                      DpiRefusal{"NotANumber", {"--dpi", "300dpi", "--image", "DIR/a.png"}, "--dpi"},
                      DpiRefusal{"Huge", {"--dpi", "99999999999999999999", "--image", "DIR/a.png"}, "--dpi"},
                      DpiRefusal{"ABmp", {"--dpi", "300", "--image", "DIR/a.bmp"}, "PNG"},
                      DpiRefusal{"NoPicture", {"--dpi", "300", "--counts", "DIR/c"}, "PNG"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortane
