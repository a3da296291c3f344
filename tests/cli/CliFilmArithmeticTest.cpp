// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// Films in the proved arithmetic: auto's choice frame by frame, the frames' command lines and
// manifest, and --resume over proved frames.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "CliRun.h"
#include "PictureCommandText.h"

namespace vortane {
namespace {

using test::Entries;
using test::ReadAll;
using test::RunCli;

// A zoom about the point i (on the set's boundary, so the counts differ from pixel to pixel)
// from a half-width of 1e-12 to 1e-24 in four frames (1e-12, 1e-16, 1e-20, 1e-24): near y = 1
// the 80-bit values are about 1.1e-19 apart, so rows 1.3e-17 apart (frame 1) are resolved
// and rows 1.3e-21 apart (frame 2) are not.
constexpr int kWidth = 24;
constexpr int kHeight = 16;
QStringList DeepFilm(const QString& dir)
{
    return {"--plane", "p", "--centre=0,1", "--zoom-from", "1e-12", "--half", "1e-24", "--size", "24x16", "--limit", "300",
            "--frames", "4", "--image", dir + QStringLiteral("/f%d.png"), "--counts", dir + QStringLiteral("/c%d")};
}

std::string CommandOf(const QString& png)
{
    const auto command = ReadPictureCommand(png);
    return std::holds_alternative<std::string>(command) ? std::get<std::string>(command) : std::string();
}

std::size_t DistinctRows(const QByteArray& bytes)
{
    std::vector<std::int32_t> counts(static_cast<std::size_t>(bytes.size()) / 4);
    std::memcpy(counts.data(), bytes.constData(), counts.size() * 4);
    std::set<std::vector<std::int32_t>> rows;
    for (std::size_t j = 0; j + 1 <= counts.size() / kWidth; ++j) {
        rows.insert(std::vector<std::int32_t>(counts.begin() + static_cast<std::ptrdiff_t>(j * kWidth),
                                              counts.begin() + static_cast<std::ptrdiff_t>((j + 1) * kWidth)));
    }
    return rows.size();
}

bool NamesProved(const std::string& command)
{
    return command.find("--arithmetic proved") != std::string::npos;
}

TEST(CliFilmArithmetic, AutoDrawsTheFramesEightyBitsCannotResolveProved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto run = RunCli(DeepFilm(dir.path()));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const std::string command = CommandOf(dir.filePath(QStringLiteral("f%1.png").arg(k)));
        ASSERT_FALSE(command.empty());
        // Frames 0 and 1 are the 80-bit engines' (their PNGs name no arithmetic), 2 and 3 proved.
        EXPECT_EQ(NamesProved(command), k >= 2) << command;
        const QByteArray counts = ReadAll(dir.filePath(QStringLiteral("c%1").arg(k)));
        ASSERT_EQ(counts.size(), kWidth * kHeight * 4);
        // Every frame resolves its rows: the deep ones only because they are drawn proved.
        EXPECT_GE(DistinctRows(counts), static_cast<std::size_t>(kHeight / 2));
    }
    // The manifest names no arithmetic: a still of a line is decided as its frame was.
    const QByteArray manifest = ReadAll(dir.filePath(QStringLiteral("f.manifest")));
    EXPECT_FALSE(manifest.contains("--arithmetic")) << manifest.toStdString();
    EXPECT_TRUE(manifest.contains("--centre=0,1 ")) << manifest.toStdString();
}

TEST(CliFilmArithmetic, ProvedFilmNamesItsArithmeticInTheManifestAndEveryFrame)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The centre's digits beyond 80 bits are kept: they are the frames' centre.
    const QString centre = QStringLiteral("--centre=-0.7436438870371587047522226,0.1318259042053119");
    const auto run = RunCli({"--plane", "p", centre, "--zoom-from", "1e-3", "--half", "1e-5", "--size", "12x8",
                             "--limit", "200", "--frames", "3", "--arithmetic", "proved", "--image",
                             dir.filePath(QStringLiteral("f%d.png"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray manifest = ReadAll(dir.filePath(QStringLiteral("f.manifest")));
    EXPECT_TRUE(manifest.contains("--arithmetic=proved")) << manifest.toStdString();
    EXPECT_TRUE(manifest.contains(centre.toUtf8() + ' ')) << manifest.toStdString();
    for (int k = 0; k < 3; ++k) {
        const std::string command = CommandOf(dir.filePath(QStringLiteral("f%1.png").arg(k)));
        EXPECT_TRUE(NamesProved(command)) << command;
        EXPECT_NE(command.find(centre.toStdString() + ' '), std::string::npos) << command;
    }
}

// --resume checks a proved frame's PNG against the proved still's command: the whole frames
// are kept, and a frame replaced by another (proved) frame is named and drawn again.
TEST(CliFilmArithmetic, ResumeKeepsProvedFramesAndRedrawsAFrameOfAnotherView)
{
    QTemporaryDir whole;
    QTemporaryDir dir;
    ASSERT_TRUE(whole.isValid() && dir.isValid());
    ASSERT_EQ(RunCli(DeepFilm(whole.path())).exitCode, 0);
    ASSERT_EQ(RunCli(DeepFilm(dir.path())).exitCode, 0);
    const QString damaged = dir.filePath(QStringLiteral("f3.png"));
    ASSERT_TRUE(QFile::remove(damaged));
    ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("f2.png")), damaged));

    const auto resumed = RunCli(DeepFilm(dir.path()) + QStringList{"--resume"});
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
    EXPECT_TRUE(resumed.err.contains(("'" + damaged + "' is not a complete file of frame 3").toUtf8()))
        << resumed.err.toStdString();
    EXPECT_EQ(resumed.err.count('\n'), 1) << resumed.err.toStdString();  // only the replaced frame is named
    for (const QString& name : Entries(whole.path())) {
        if (name == QLatin1String("f.manifest")) {
            continue;  // it names the frames' files in their folder
        }
        EXPECT_EQ(ReadAll(dir.filePath(name)), ReadAll(whole.filePath(name))) << name.toStdString();
    }
}

}  // namespace
}  // namespace vortane
