// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The command line a PNG picture carries, and --view-from, which takes a view from it: a
// picture found on disk is drawn again (larger), and nothing but the view comes from the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <sys/stat.h>

#include "CliRun.h"
#include "PngWriter.h"
#include "SpecialFiles.h"

namespace vortane {
namespace {

using test::Entries;
using test::ReadAll;
using test::RunCli;
using test::WriteAll;

// The view every source picture here is drawn with. The first test shows that the picture records
// it in its own order and spelling: --half and --half-y are written with '=', --size moves ahead,
// a --param=0,0 is added, and --quiet is not kept.
const QStringList kView{"--plane", "p", "--degree", "3", "--centre=-0.1,0.65", "--half", "0.3", "--half-y", "0.2",
                        "--limit", "200", "--colors", "12", "--channels", "101", "--size", "120x90", "--quiet"};

// A 2 x 2 PNG with the given text chunks.
QByteArray SmallPng(const std::vector<PngText>& texts)
{
    // The pixel values matter to no test in this file; only the text chunks passed in are what
    // --view-from looks at.
    const std::uint32_t pixels[4] = {0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u};
    return EncodePng(PixelRows{pixels, 2, 2, 2}, texts);
}

QByteArray CommandPng(const std::string& command)
{
    // The key vortane-command is the one the renderer's own pictures carry, as the first test
    // checks, so this builds a file that looks like the renderer's output with a chosen line.
    return SmallPng({PngText{"vortane-command", command}});
}

// Draws a picture from kView, checks the line recorded in it, then draws it again from the file
// alone and requires the same bytes.
TEST(CliViewFrom, PictureCarriesItsExactCommandLineAndIsDrawnAgainFromIt)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.png"));
    ASSERT_EQ(RunCli(kView + QStringList{"--image", first}).exitCode, 0);
    // In a PNG text chunk the keyword and the text are split by one zero byte, hence the 16-byte
    // keyword: 15 letters plus that zero byte. The text that follows is the line in the renderer's
    // own spelling, not the words kView passed.
    EXPECT_TRUE(ReadAll(first).contains(QByteArray("vortane-command\0", 16) +
                                        "vortane-render --plane p --degree 3 --centre=-0.1,0.65 --half=0.3 "
                                        "--half-y=0.2 --size 120x90 --param=0,0 --limit 200 --colors 12 --channels 101"));
    const QString again = dir.filePath(QStringLiteral("b.png"));
    // Only the file and an output name are given, so every view option, the size included, has to
    // come from the recorded line.
    const auto result = RunCli({"--view-from", first, "--image", again});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Byte equality covers the pixels and the recorded chunk too, so the second picture records
    // the same line as the first.
    EXPECT_EQ(ReadAll(again), ReadAll(first));
}

// Options on the command line override the file's; the rest still comes from the file.
TEST(CliViewFrom, OptionsGivenOverrideTheFiles)
{
    // One source picture is shared by all cases; each case is checked against a direct render with
    // the options the override should produce.
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("a.png"));
    ASSERT_EQ(RunCli(kView + QStringList{"--image", source}).exitCode, 0);
    struct Case {
        QStringList overrides;
        QStringList direct;  // the same picture without --view-from
    };
    // The --size case changes only the size. The --half case has no --half-y on the direct side,
    // so the file's half-height must be dropped. The --limit case adds --supersample, which the
    // file never had.
    const QList<Case> cases{
        {{"--size", "240x180"},
         {"--plane", "p", "--degree", "3", "--centre=-0.1,0.65", "--half", "0.3", "--half-y", "0.2", "--limit", "200",
          "--colors", "12", "--channels", "101", "--size", "240x180"}},
        // A new half-width brings its own half-height, as it does without a file.
        {{"--half", "0.1"}, {"--plane", "p", "--degree", "3", "--centre=-0.1,0.65", "--half", "0.1", "--limit", "200",
                             "--colors", "12", "--channels", "101", "--size", "120x90"}},
        {{"--limit", "50", "--supersample", "2"},
         {"--plane", "p", "--degree", "3", "--centre=-0.1,0.65", "--half", "0.3", "--half-y", "0.2", "--limit", "50",
          "--colors", "12", "--channels", "101", "--size", "120x90", "--supersample", "2"}},
    };
    // Both output names are reused in every case, so each run writes over the last case's files.
    for (const Case& c : cases) {
        const QString viewed = dir.filePath(QStringLiteral("viewed.png"));
        const QString direct = dir.filePath(QStringLiteral("direct.png"));
        // Overrides come after --view-from and still win, so order on the command line does not
        // let the file's values back in.
        const auto result = RunCli(QStringList{"--view-from", source, "--image", viewed} + c.overrides);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        ASSERT_EQ(RunCli(c.direct + QStringList{"--image", direct}).exitCode, 0);
        // Since whole files are compared, the picture drawn with --view-from must also record the
        // same line as the direct one.
        EXPECT_EQ(ReadAll(viewed), ReadAll(direct)) << c.overrides.join(' ').toStdString();
    }
}

// A film's frame carries its own half-extents: the still drawn from it is the frame.
TEST(CliViewFrom, FilmFrameIsDrawnAgainFromItsFile)
{
    // A five-frame film at a very small view; the %d in the image name gives one file per frame,
    // and f3.png is one of them.
    QTemporaryDir dir;
    const auto film = RunCli({"--plane", "p", "--centre=-0.743643887037151,0.131825904205330", "--half", "1e-6",
                              "--half-y", "2e-6", "--limit", "300", "--size", "48x36", "--frames", "5", "--quiet",
                              "--image", dir.filePath(QStringLiteral("f%d.png"))});
    ASSERT_EQ(film.exitCode, 0) << film.err.toStdString();
    const QString again = dir.filePath(QStringLiteral("again.png"));
    // The still is drawn without --frames, from the frame's file alone.
    ASSERT_EQ(RunCli({"--view-from", dir.filePath(QStringLiteral("f3.png")), "--image", again}).exitCode, 0);
    EXPECT_EQ(ReadAll(again), ReadAll(dir.filePath(QStringLiteral("f3.png"))));
}

// Files that must be refused: the text in a picture comes from outside.
struct Refused {
    const char* name;
    // Gets the path to create and the temporary directory. It may create nothing, a link, a folder
    // or a fifo instead of a file.
    std::function<void(const QString& file, const QString& dir)> make;  // makes `file`
    // A phrase the error text must contain for this case.
    const char* mentions;
};

// Prints only the name, so a failure report shows the case and not the bytes of a struct holding a
// std::function.
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class CliViewFromRefusal : public ::testing::TestWithParam<Refused> {};

// For each bad input: exit code 2, a message naming the file and the cause, and no change in the
// directory.
TEST_P(CliViewFromRefusal, ExitsWithTwoAndWritesNothing)
{
    const Refused& c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("in.png"));
    c.make(file, dir.path());
    // Taken after the input is made, so anything the run writes, out.png or any other file, shows
    // up as a difference at the end.
    const QStringList before = Entries(dir.path());
    // --quiet keeps ordinary output out of err, so the message checks below see only the refusal.
    const auto result = RunCli({"--view-from", file, "--quiet", "--image", dir.filePath(QStringLiteral("out.png"))});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("--view-from") || result.err.contains(c.mentions)) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(c.mentions)) << result.err.toStdString();
    // Whatever is wrong, the message names the file it comes from.
    EXPECT_TRUE(result.err.startsWith(("vortane-render: --view-from: '" + file + "': ").toUtf8())) << result.err.toStdString();
    // The directory must be unchanged, which also proves no partial out.png was left behind.
    EXPECT_EQ(Entries(dir.path()), before);
}

void WriteCommand(const QString& file, const std::string& command)
{
    WriteAll(file, CommandPng(command));
}

INSTANTIATE_TEST_SUITE_P(
    Files, CliViewFromRefusal,
    ::testing::Values(
        Refused{"ChunkNamesAnOutput",
                [](const QString& f, const QString& d) {
                    // The named output sits inside the temporary directory, so if the chunk's
                    // --image were obeyed the new file would fail the entry check too.
                    WriteCommand(f, "vortane-render --plane p --image " + (d + "/evil.png").toStdString());
                },
                "--image, which is not taken from a picture"},
        Refused{"ChunkNamesAnOutputWithEquals",
                [](const QString& f, const QString&) { WriteCommand(f, "vortane-render --plane p --counts=/etc/passwd"); },
                "--counts, which is not taken"},
        Refused{"ChunkNamesAnEngine",
                [](const QString& f, const QString&) { WriteCommand(f, "vortane-render --plane p --engine reference"); },
                "--engine"},
        Refused{"ChunkNamesAnotherPicture",
                [](const QString& f, const QString&) { WriteCommand(f, "vortane-render --view-from /etc/x.png"); },
                "--view-from, which is not taken"},
        Refused{"ChunkJoins",
                [](const QString& f, const QString&) { WriteCommand(f, "vortane-render --join x.png y.png"); },
                "--join"},
        Refused{"ChunkWithALineBreak",
                [](const QString& f, const QString&) { WriteCommand(f, "vortane-render --plane p\n--image x.png"); },
                "printable ASCII"},
        Refused{"ChunkOfAnotherProgram",
                [](const QString& f, const QString&) { WriteCommand(f, "sh -c reboot --plane p"); },
                "does not start with vortane-render"},
        Refused{"ChunkWithAStrayWord",
                [](const QString& f, const QString&) { WriteCommand(f, "vortane-render --plane p extra"); },
                "unexpected word 'extra'"},
        Refused{"ChunkWithDoubleSpaces",
                [](const QString& f, const QString&) { WriteCommand(f, "vortane-render  --plane p"); },
                "unexpected word ''"},
        Refused{"ChunkRepeatsAnOption",
                [](const QString& f, const QString&) { WriteCommand(f, "vortane-render --plane p --plane=z"); },
                "--plane more than once"},
        Refused{"ChunkAsksForHelp",
                [](const QString& f, const QString&) { WriteCommand(f, "vortane-render --plane p --help"); },
                "--help, which is not taken from a picture"},
        Refused{"ChunkAsksForTheVersionWithAValue",
                [](const QString& f, const QString&) { WriteCommand(f, "vortane-render --version 1 --plane p"); },
                "--version, which is not taken from a picture"},
        Refused{"ChunkWithAHalfWidthTooSmallForTheSize",
                [](const QString& f, const QString&) { WriteCommand(f, "vortane-render --plane p --half=1e-4935 --arithmetic x87"); },
                "normal number"},
        Refused{"ChunkWithoutAValue",
                [](const QString& f, const QString&) { WriteCommand(f, "vortane-render --plane"); }, "without a value"},
        Refused{"ChunkWithABadValue",
                [](const QString& f, const QString&) { WriteCommand(f, "vortane-render --plane p --limit=-5"); },
                "--limit: expects an integer"},
        Refused{"ChunkTooLong",
                [](const QString& f, const QString&) {
                    // 2000 digits put the line past the 1024-character limit while the chunk stays
                    // small, so the line's length is what gets refused.
                    WriteCommand(f, "vortane-render --plane p --centre=0." + std::string(2000, '1') + ",0");
                },
                "longer than 1024 characters"},
        Refused{"HugeChunk",
                [](const QString& f, const QString&) {
                    // 4 << 20 is 4194304 digits. This chunk is refused as too large while the file
                    // is still being read, before the line is looked at.
                    WriteCommand(f, "vortane-render --plane p --centre=0." + std::string(4 << 20, '1') + ",0");
                },
                "a chunk before the pixels is too large"},
        Refused{"ManyChunks",
                [](const QString& f, const QString&) {
                    // One hundred Comment chunks come before the command chunk, and such a file is
                    // refused as a whole as unreadable.
                    std::vector<PngText> texts(100, PngText{"Comment", "padding"});
                    texts.push_back(PngText{"vortane-command", "vortane-render --plane p"});
                    WriteAll(f, SmallPng(texts));
                },
                "not a readable PNG file"},
        Refused{"ChunkMissing",
                [](const QString& f, const QString&) { WriteAll(f, SmallPng({PngText{"Comment", "a picture"}})); },
                "holds no command line"},
        Refused{"ChunkTwice",
                [](const QString& f, const QString&) {
                    // Two command chunks, even each valid alone, leave the view ambiguous and are
                    // refused.
                    WriteAll(f, SmallPng({PngText{"vortane-command", "vortane-render --plane p"},
                                          PngText{"vortane-command", "vortane-render --plane z"}}));
                },
                "more than once"},
        Refused{"PartOfAPicture",
                [](const QString& f, const QString&) {
                    // A picture drawn with --rows carries no command chunk, so it cannot be drawn
                    // again from.
                    RunCli(kView + QStringList{"--rows", "0:9", "--image", f});
                },
                "holds no command line"},
        Refused{"BmpPicture",
                [](const QString& f, const QString& d) {
                    // The BMP is renamed to in.png, so the refusal rests on the file's bytes and
                    // not its name.
                    RunCli(kView + QStringList{"--image", d + "/a.bmp"});
                    QFile::rename(d + "/a.bmp", f);
                },
                "not a PNG file"},
        Refused{"TextFile", [](const QString& f, const QString&) { WriteAll(f, "vortane-render --plane p\n"); },
                "not a PNG file"},
        Refused{"EmptyFile", [](const QString& f, const QString&) { WriteAll(f, {}); }, "not a PNG file"},
        Refused{"CutShort",
                [](const QString& f, const QString&) { WriteAll(f, CommandPng("vortane-render --plane p").left(30)); },
                "not a readable PNG file"},
        Refused{"Missing", [](const QString&, const QString&) {}, "No such file"},
        Refused{"Folder", [](const QString& f, const QString&) { QDir().mkdir(f); }, "not a regular file"},
        Refused{"SymbolicLinkLoop",
                [](const QString& f, const QString& d) {
                    // Two links pointing at each other: opening in.png never reaches a file.
                    QFile::link(f, d + "/loop");
                    QFile::link(d + "/loop", f);
                },
                "symbolic links"},
        Refused{"Fifo", [](const QString& f, const QString&) { test::MakeFifo(f); }, "not a regular file"},
        Refused{"Device", [](const QString& f, const QString&) { QFile::link(QStringLiteral("/dev/zero"), f); },
                "not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

// A join gives the whole picture the command line of a render of it, so that the joined
// file is the render's file byte for byte; parts with an identity that is not a view are refused.
TEST(CliViewFrom, JoinRefusesPartsWhoseIdentityIsNotAView)
{
    // A part of a join whose vortane-picture text names an --image, so its identity is not only
    // view options.
    QTemporaryDir dir;
    const QString part = dir.filePath(QStringLiteral("part.png"));
    WriteAll(part, SmallPng({PngText{"vortane-picture", "--plane p --size 2x2 --image /tmp/x.png"},
                             PngText{"vortane-rows", "0:1"}}));
    // The output named first would be written only if every part were accepted.
    const auto result = RunCli({"--join", dir.filePath(QStringLiteral("whole.png")), part});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("does not name its picture by its options")) << result.err.toStdString();
    // Only the part remains: no whole.png, not even an empty one.
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("part.png")});
}

}  // namespace
}  // namespace vortane
