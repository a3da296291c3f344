// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <dirent.h>
#include <sys/stat.h>

#include "CliRun.h"
#include "SpecialFiles.h"

namespace vortane {
namespace {

using test::Entries;
using test::ReadAll;
using test::RunCli;
using test::TypeOf;
using test::WriteAll;

// Written into a target before a run, so a test can check that a failed run left the file's
// contents as they were.
const QByteArray kOriginal = "original contents";
// The counts file of plane p at its own 401 x 301 size, four bytes a pixel: 401 * 301 * 4 = 482804
// bytes.
constexpr qsizetype kPCountsBytes = 401 * 301 * 4;

// The names in a folder as bytes, whatever their encoding.
QList<QByteArray> RawEntries(const QString& dir)
{
    // An unopenable folder gives an empty list, which the callers read as "nothing was created".
    QList<QByteArray> names;
    DIR* stream = ::opendir(QFile::encodeName(dir).constData());
    if (stream == nullptr) {
        return names;
    }
    // readdir gives the entries in no set order, so they are sorted below to make comparisons with
    // a fixed list stable.
    while (const dirent* entry = ::readdir(stream)) {
        // d_name is kept as raw bytes and never decoded, so a name with a byte such as 0xE9 is
        // compared exactly as it sits on disk.
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") {
            names.append(name);
        }
    }
    ::closedir(stream);
    std::sort(names.begin(), names.end());
    return names;
}

// Runs vortane-render through sh with arguments given as shell words (printf escapes allowed),
// so that bytes which are not UTF-8 reach the program unchanged.
test::CliResult RunThroughShell(const QString& script, const QString& workingDir)
{
    QProcess process;
    process.setWorkingDirectory(workingDir);
    // The word after the script becomes $0 inside it, so each script runs the renderer as "$0".
    process.start(QStringLiteral("sh"), {QStringLiteral("-c"), script, QStringLiteral(VORTANE_RENDER_EXE)});
    test::CliResult result;
    // On a timeout or a crash the result is returned as constructed, with nothing read from the
    // process.
    if (!process.waitForFinished(test::kProcessTimeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        return result;
    }
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

TEST(CliTargets, NullDeviceIsWrittenAndStaysADevice)
{
    QTemporaryDir dir;
    const QString null = dir.filePath(QStringLiteral("null"));
    // A non-empty reason means the node could not be made here, and the test is skipped rather
    // than failed.
    if (const QString why = test::MakeDevice(null, S_IFCHR, test::kNullDevice); !why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    const QString image = dir.filePath(QStringLiteral("plane.bmp"));
    const auto result = RunCli({"--plane", "p", "--limit", "5", "--counts", null, "--image", image});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Writing the counts must not have replaced the node with a regular file: it is still a
    // character device.
    EXPECT_EQ(TypeOf(null), mode_t{S_IFCHR});
    EXPECT_TRUE(ReadAll(image).startsWith("BM"));
}

TEST(CliTargets, FullDeviceExitsWithOneAndKeepsEveryFile)
{
    QTemporaryDir dir;
    const QString full = dir.filePath(QStringLiteral("full"));
    if (const QString why = test::MakeDevice(full, S_IFCHR, test::kFullDevice); !why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    const QString image = dir.filePath(QStringLiteral("plane.bmp"));
    // The image gets earlier contents so that the failed counts write can be seen not to have
    // touched the other output.
    WriteAll(image, kOriginal);
    const auto result = RunCli({"--plane", "p", "--limit", "5", "--image", image, "--counts", full});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(("Cannot write file " + full).toUtf8())) << result.err.toStdString();
    EXPECT_EQ(TypeOf(full), mode_t{S_IFCHR});
    EXPECT_EQ(ReadAll(image), kOriginal);
    // Only the pre-existing image remains: the failed run left no partial or temporary file beside
    // it.
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("plane.bmp")});  // devices are not listed
}

// A device node without a driver fails to open with the error a FIFO without a reader gives
// (ENXIO); it must fail at once, not be waited on as if a reader could still come.
TEST(CliTargets, DeviceWithoutDriverFailsAtOnce)
{
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("nodriver"));
    if (const QString why = test::MakeDevice(device, S_IFBLK, test::kDriverlessBlockDevice); !why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    const auto result = RunCli({"--plane", "p", "--limit", "5", "--counts", device});
    EXPECT_EQ(result.exitCode, 1);
    // The trailing " (" requires the reason to follow the name, showing the open failed at once
    // rather than hanging.
    EXPECT_TRUE(result.err.contains(("Cannot create file " + device + " (").toUtf8())) << result.err.toStdString();
    EXPECT_EQ(TypeOf(device), mode_t{S_IFBLK});
}

TEST(CliTargets, FifoReadByAnotherProcessGetsTheCounts)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("counts.fifo"));
    if (const QString why = test::MakeFifo(fifo); !why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    const QString counts = dir.filePath(QStringLiteral("counts.bin"));
    // A run into a regular file gives the reference bytes the FIFO reader must receive.
    ASSERT_EQ(RunCli({"--plane", "p", "--limit", "5", "--counts", counts}).exitCode, 0);
    // The reader is started before the run, so the renderer's open of the FIFO finds a reader.
    test::FifoReader reader(fifo);
    const auto result = RunCli({"--plane", "p", "--limit", "5", "--counts", fifo});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QByteArray received = reader.Received();
    EXPECT_EQ(received.size(), kPCountsBytes);
    EXPECT_EQ(received, ReadAll(counts));
    EXPECT_EQ(TypeOf(fifo), mode_t{S_IFIFO});
}

TEST(CliTargets, StandardOutputIntoAPipe)
{
    QTemporaryDir dir;
    const QString counts = dir.filePath(QStringLiteral("counts.bin"));
    ASSERT_EQ(RunCli({"--plane", "p", "--limit", "5", "--counts", counts}).exitCode, 0);
    // /dev/stdout here is the pipe RunCli reads, so the counts arrive as result.out.
    const auto result = RunCli({"--plane", "p", "--limit", "5", "--counts", "/dev/stdout"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, ReadAll(counts));
}

TEST(CliTargets, StandardOutputAppendedToALogIsNeverReplaced)
{
    QTemporaryDir dir;
    // The shell writes 14 bytes to the log, then execs the renderer with stdout opened for
    // appending to that log.
    const auto result = RunThroughShell(
        QStringLiteral("printf 'earlier lines\\n' > log && exec \"$0\" --plane p --limit 5 --counts /dev/stdout >> log"),
        dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QByteArray log = ReadAll(dir.filePath(QStringLiteral("log")));
    EXPECT_TRUE(log.startsWith("earlier lines\n"));
    // 14 is the length of "earlier lines\n": the log grew by exactly the counts, so they were
    // appended and the earlier lines kept.
    EXPECT_EQ(log.size(), 14 + kPCountsBytes);
    // No other entry: the append went through the open descriptor, with no new file made in the
    // folder.
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("log")});
}

// A writer into a pipe with no reader gets SIGPIPE or EPIPE; a shell would report a death by
// SIGPIPE as status 141, so "status 1" shows the program handled it as a write error.
TEST(CliTargets, PipeWhoseReaderLeftIsAWriteFailureNotASignal)
{
    QTemporaryDir dir;
    // "true" reads nothing and exits; the counts (far more than a pipe holds) cannot all go.
    const auto status = RunThroughShell(
        QStringLiteral("{ \"$0\" --plane p --limit 5 --counts /dev/stdout; echo \"status $?\" >&2; } | true"),
        dir.path());
    EXPECT_TRUE(status.err.contains("Cannot write file /dev/stdout")) << status.err.toStdString();
    EXPECT_TRUE(status.err.contains("status 1")) << status.err.toStdString();
}

TEST(CliTargets, NameThatIsNotUtf8IsUsedAsItsBytes)
{
    QTemporaryDir dir;
    // The printf octal escape puts the single byte 0xE9 into the name, which is not valid UTF-8 on
    // its own.
    const auto result = RunThroughShell(
        QStringLiteral("exec \"$0\" --plane z --limit 5 --counts \"$(printf 'caf\\351.bin')\""), dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(RawEntries(dir.path()), QList<QByteArray>{QByteArray("caf\xe9.bin")});
}

TEST(CliTargets, NameThatIsNotUtf8IsShownEscapedInMessages)
{
    QTemporaryDir dir;
    const auto result = RunThroughShell(
        QStringLiteral("exec \"$0\" --plane z --counts \"$(printf 'missing/caf\\351\\033[2J.bin')\""), dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("Cannot create file missing/caf\\xE9\\e[2J.bin")) << result.err.toStdString();
    EXPECT_FALSE(result.err.contains('\x1b'));
    EXPECT_TRUE(RawEntries(dir.path()).isEmpty());
}

TEST(CliTargets, ControlCharactersOfAnArgumentAreEscaped)
{
    // The plane argument carries ESC, BEL, CR and LF; the refusal must quote it with each shown as
    // an escape.
    const auto result = RunCli({"--plane", "p\x1b]0;owned\x07\r\n", "--readouts"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("got 'p\\e]0;owned\\x07\\r\\n'")) << result.err.toStdString();
    for (const char control : {'\x1b', '\x07', '\r'}) {
        EXPECT_FALSE(result.err.contains(control));
    }
    // Two newlines means the argument's own line feed was escaped and added no line.
    EXPECT_EQ(result.err.count('\n'), 2);  // the message and the hint, one line each
}

TEST(CliTargets, TooLongNameCannotBeCreated)
{
    QTemporaryDir dir;
    // A 300-character component is longer than the 255-byte name limit of common Linux file
    // systems, so creation fails with exit code 1.
    const QString path = dir.filePath(QString(300, QLatin1Char('n')));
    const auto result = RunCli({"--plane", "z", "--limit", "5", "--counts", path});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(("Cannot create file " + path).toUtf8())) << result.err.toStdString();
    EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

TEST(CliTargets, TwoOutputsThroughALinkToOneFileAreRefused)
{
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral("victim.bmp"));
    const QString link = dir.filePath(QStringLiteral("link.bmp"));
    WriteAll(victim, kOriginal);
    // The link resolves to the victim, so the two outputs would be one file; the run must refuse
    // with 2 before writing either.
    ASSERT_TRUE(QFile::link(victim, link));
    const auto result = RunCli({"--plane", "z", "--image", victim, "--counts", link});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("same file")) << result.err.toStdString();
    EXPECT_EQ(ReadAll(victim), kOriginal);
}

TEST(CliTargets, TwoOutputsThroughADanglingLinkToOneNewFileAreRefused)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("link.bmp"));
    // The relative target is resolved in the link's folder, so the link and the --image path name
    // the same file, which does not exist yet.
    ASSERT_TRUE(QFile::link(QStringLiteral("new.bmp"), link));
    const auto result = RunCli({"--plane", "z", "--image", dir.filePath(QStringLiteral("new.bmp")), "--counts", link});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("same file")) << result.err.toStdString();
    // The refusal left the dangling link in place and did not create its target.
    EXPECT_EQ(TypeOf(link), mode_t{S_IFLNK});
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("new.bmp"))));
}

TEST(CliTargets, DecimalOfTwentySixThousandCharactersIsAccepted)
{
    // "0." followed by 26000 ones, 26002 characters in all, read under x87 arithmetic.
    const QString half = QStringLiteral("0.") + QString(26000, QLatin1Char('1'));
    // The x87 arithmetic takes every digit by strtold's rounding (the exact reading, of auto
    // and proved, takes at most 10000 digits).
    const auto result = RunCli({"--plane", "z", "--limit", "5", "--half", half, "--arithmetic", "x87", "--readouts"});
    EXPECT_EQ(result.exitCode, 0) << result.err.left(200).toStdString();
    // The read-outs show the half-width as "d Z", which must begin with the decimal's leading
    // digits.
    EXPECT_TRUE(result.out.contains("d Z = 0.111")) << result.out.toStdString();
}

TEST(CliTargets, SmallestHalfWidthOfTheHelpIsAccepted)
{
    // simplified() joins the help's lines and collapses runs of whitespace, so a range wrapped
    // across lines still matches the pattern.
    const QString help = QString::fromUtf8(RunCli({"--help"}).out).simplified();
    for (const QString& plane : {QStringLiteral("P"), QStringLiteral("Z")}) {
        const QRegularExpressionMatch match =
            QRegularExpression(plane + QStringLiteral(" from (\\S+) to 1e100")).match(help);
        ASSERT_TRUE(match.hasMatch()) << help.toStdString();
        // The x87 range the help gives, about a centre whose columns 80 bits tell apart at it.
        const auto result = RunCli({"--plane", plane, "--limit", "5", "--centre=0,0", "--half", match.captured(1),
                                    "--arithmetic", "x87", "--readouts"});
        EXPECT_EQ(result.exitCode, 0) << plane.toStdString() << ": " << result.err.toStdString();
    }
}

}  // namespace
}  // namespace vortane
