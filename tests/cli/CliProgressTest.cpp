// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The progress line (on a pseudo-terminal, forced, silenced, and its redraw rate) and the
// end of a render by Ctrl+C.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "OutputFile.h"
#include "CliRun.h"
#include "InterruptHandling.h"
#include "ProgressLine.h"

namespace vortane {
namespace {

using test::Entries;
using test::RunCli;

// A render of a few seconds: deep in the P plane, where every orbit runs long.
const QStringList kLongRender{"--plane", "p", "--centre=-0.743643887037151,0.131825904205330", "--half", "1e-9",
                              "--limit", "20000", "--size", "1200x900"};
// Long enough to be seen by a line that first draws after a tenth of a second, also on many
// cores: about 10 s of processor time near the boundary, where no orbit ends early.
const QStringList kSecondRender{"--plane", "p", "--centre=-0.743643887037151,0.131825904205330", "--half", "1e-6",
                                "--limit", "3000", "--size", "1200x900"};

struct TerminalRun {
    int status = -1;
    std::string output;  // everything the program wrote to the terminal
};

// Runs the renderer with its standard error (and output) on a pseudo-terminal, of the given
// width when it is not 0.
TerminalRun RunOnTerminal(const QStringList& arguments, unsigned short columns = 0)
{
    std::vector<std::string> words{VORTANE_RENDER_EXE};
    for (const auto& argument : arguments) {
        words.push_back(argument.toStdString());
    }
    std::vector<char*> argv;
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    int master = -1;
    winsize size{};
    size.ws_row = 24;
    size.ws_col = columns;
    const pid_t pid = forkpty(&master, nullptr, nullptr, columns != 0 ? &size : nullptr);
    if (pid == 0) {
        setenv("LC_ALL", "C", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    TerminalRun run;
    if (pid < 0) {
        return run;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) {
            break;  // EIO once the child has closed the terminal
        }
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(master);
    waitpid(pid, &run.status, 0);
    return run;
}

TEST(CliProgress, OnATerminalTheLineIsDrawnAndErasedAtTheEnd)
{
    QTemporaryDir dir;
    const auto run = RunOnTerminal(kSecondRender + QStringList{"--counts", dir.filePath(QStringLiteral("c"))});
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    EXPECT_NE(run.output.find("% of columns"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" elapsed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" left"), std::string::npos) << run.output;
    // The last thing written blanks the whole line out and returns to its start.
    const auto lastReturn = run.output.rfind('\r', run.output.size() - 2);
    ASSERT_NE(lastReturn, std::string::npos);
    const std::string tail = run.output.substr(lastReturn + 1);
    EXPECT_EQ(tail.back(), '\r') << run.output;
    EXPECT_EQ(tail.find_first_not_of(" \r"), std::string::npos) << "not erased: " << tail;
    EXPECT_GE(tail.size(), std::string("vortane-render: 0% of columns, 0.1 s elapsed").size()) << "blanks too short";
}

// On a terminal narrower than the line, every drawing fits in one column less than the width,
// so the terminal never wraps it onto a new line; the estimate stays, and the other parts go
// first (the time elapsed, then the label, then the words after the percentage).
struct NarrowTerminal {
    unsigned short columns;
    std::vector<std::string> kept;     // in every drawing with an estimate
    std::vector<std::string> dropped;  // in none of them
};

void PrintTo(const NarrowTerminal& c, std::ostream* os) { *os << c.columns << " columns"; }

class CliProgressNarrow : public ::testing::TestWithParam<NarrowTerminal> {};

TEST_P(CliProgressNarrow, LineFitsTheTerminalAndKeepsTheEstimate)
{
    const NarrowTerminal& c = GetParam();
    QTemporaryDir dir;
    const auto run = RunOnTerminal(kSecondRender + QStringList{"--counts", dir.filePath(QStringLiteral("c"))}, c.columns);
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    std::size_t estimates = 0;
    std::size_t start = 0;
    while (start < run.output.size()) {
        const std::size_t end = std::min(run.output.find('\r', start), run.output.size());
        const std::string drawing = run.output.substr(start, end - start);
        EXPECT_LT(drawing.size(), std::size_t{c.columns}) << drawing;
        // The short renders here take seconds: an estimate fits in full from 20 columns.
        if (drawing.find(" left") != std::string::npos) {
            ++estimates;
            EXPECT_NE(drawing.find("about "), std::string::npos) << drawing;
            for (const std::string& part : c.kept) {
                EXPECT_NE(drawing.find(part), std::string::npos) << part << " in '" << drawing << "'";
            }
            for (const std::string& part : c.dropped) {
                EXPECT_EQ(drawing.find(part), std::string::npos) << part << " in '" << drawing << "'";
            }
        }
        start = end + 1;
    }
    EXPECT_GE(estimates, 1u) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Widths, CliProgressNarrow,
    ::testing::Values(NarrowTerminal{20, {}, {"vortane-render", "elapsed", "columns"}},
                      NarrowTerminal{30, {"%, about "}, {"vortane-render", "elapsed", "columns"}},
                      NarrowTerminal{50, {"vortane-render: ", "% of columns, about "}, {"elapsed"}},
                      NarrowTerminal{80, {"vortane-render: ", "% of columns, ", " elapsed, about "}, {}},
                      NarrowTerminal{120, {"vortane-render: ", "% of columns, ", " elapsed, about "}, {}}),
    [](const auto& info) { return std::to_string(info.param.columns) + "Columns"; });

TEST(CliProgress, QuietSilencesItOnATerminal)
{
    QTemporaryDir dir;
    const auto run =
        RunOnTerminal(kSecondRender + QStringList{"--quiet", "--counts", dir.filePath(QStringLiteral("c"))});
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    EXPECT_EQ(run.output, "");
}

TEST(CliProgress, NotATerminalShowsNothingUnlessForced)
{
    QTemporaryDir dir;
    const QStringList outputs{"--counts", dir.filePath(QStringLiteral("c"))};
    const auto plain = RunCli(kSecondRender + outputs);
    ASSERT_EQ(plain.exitCode, 0);
    EXPECT_TRUE(plain.err.isEmpty()) << plain.err.toStdString();
    const auto forced = RunCli(kSecondRender + outputs + QStringList{"--progress"});
    ASSERT_EQ(forced.exitCode, 0);
    EXPECT_TRUE(forced.err.contains("% of columns")) << forced.err.toStdString();
}

// Captures what a progress line writes.
struct Captured {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&text, &size);
    ~Captured() { std::free(text); }
    std::string Close()
    {
        std::fclose(stream);
        return std::string(text, size);
    }
};

// After the last column the line tells of the writing until the files are complete: the
// pieces of a BMP assembled at its full size, then the completion (a sync of the file).
TEST(CliProgress, WritingIsShownAfterTheLastColumn)
{
    QTemporaryDir dir;
    const QString poster = dir.filePath(QStringLiteral("poster.bmp"));
    const auto run = RunCli(kSecondRender + QStringList{"--progress", "--image", poster});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto completing = run.err.indexOf(("vortane-render: writing " + poster + ", completing the file, ").toUtf8());
    EXPECT_GE(completing, 0) << run.err.toStdString();
    EXPECT_GT(completing, run.err.lastIndexOf("% of columns")) << run.err.toStdString();
    EXPECT_TRUE(test::ReadAll(poster).startsWith("BM"));
}

// A join is all writing: its line names the output and counts its rows, never columns. The
// parts are large enough (16 million pixels) that the join outlasts the silent first tenth.
TEST(CliProgress, JoinShowsItsWriting)
{
    QTemporaryDir dir;
    const QStringList picture{"--plane", "p", "--limit", "2", "--size", "4000x4000", "--quiet"};
    const QString top = dir.filePath(QStringLiteral("top.png"));
    const QString bottom = dir.filePath(QStringLiteral("bottom.png"));
    ASSERT_EQ(RunCli(picture + QStringList{"--rows", "0:1999", "--image", top}).exitCode, 0);
    ASSERT_EQ(RunCli(picture + QStringList{"--rows", "2000:3999", "--image", bottom}).exitCode, 0);
    const QString joined = dir.filePath(QStringLiteral("joined.png"));
    const auto run = RunCli({"--join", joined, top, bottom, "--progress"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_GE(run.err.indexOf(("vortane-render: writing " + joined + ", ").toUtf8()), 0) << run.err.toStdString();
    EXPECT_LT(run.err.indexOf("of columns"), 0) << run.err.toStdString();
}

TEST(ProgressLine, WritingText)
{
    EXPECT_EQ(ProgressLine::WritingText("poster.png", 40, 100, false, 3.14),
              "vortane-render: writing poster.png, 40%, 3.1 s elapsed");
    EXPECT_EQ(ProgressLine::WritingText("poster.png", 100, 100, true, 75.0),
              "vortane-render: writing poster.png, completing the file, 1 min 15 s elapsed");
}

// Show draws at once, also right after another drawing, but never in the first tenth.
TEST(ProgressLine, ShowDrawsAtOnceAfterTheFirstTenth)
{
    using namespace std::chrono_literals;
    Captured out;
    const auto start = ProgressLine::Clock::time_point{};
    {
        ProgressLine line(out.stream, start);
        line.Show([](double) { return std::string("early"); }, start + 50ms);
        line.Update(1, 2, start + 100ms);
        line.Show([](double) { return std::string("completing"); }, start + 101ms);
    }
    const std::string text = out.Close();
    EXPECT_EQ(text.find("early"), std::string::npos) << text;
    EXPECT_NE(text.find("50% of columns"), std::string::npos) << text;
    EXPECT_NE(text.find("completing"), std::string::npos) << text;
}

TEST(ProgressLine, AtMostTenRedrawsASecondAndNoneInTheFirstTenth)
{
    using namespace std::chrono_literals;
    Captured out;
    const auto start = ProgressLine::Clock::time_point{};
    {
        ProgressLine line(out.stream, start);
        line.Update(1, 3000, start + 99ms);  // too early
        // 3000 columns, one every millisecond, over three seconds.
        for (int done = 1; done <= 3000; ++done) {
            line.Update(done, 3000, start + 100ms + done * 1ms);
        }
    }
    const std::string text = out.Close();
    const auto draws = std::count(text.begin(), text.end(), '%');
    EXPECT_GE(draws, 29);
    EXPECT_LE(draws, 31);
}

// Which parts of a line stay at each width: the estimate longest.
struct FitCase {
    const char* text;
    std::size_t columns;
    const char* fitted;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.columns << ": " << c.text; }

class ProgressLineFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ProgressLineFit, DropsOtherPartsBeforeTheEstimate)
{
    const FitCase& c = GetParam();
    const std::string fitted = ProgressLine::Fit(c.text, c.columns);
    EXPECT_EQ(fitted, c.fitted);
    EXPECT_LT(fitted.size(), c.columns);
}

constexpr char kStill[] = "vortane-render: 42% of columns, 3.1 s elapsed, about 12 min 05 s left";
constexpr char kFilm[] = "vortane-render: frame 3 of 40, 7% of the film, 1 min 02 s elapsed, about 9 min 30 s left";
constexpr char kProved[] = "vortane-render: proved arithmetic, 42% of columns, 3.1 s elapsed, about 4.3 s left";
constexpr char kWriting[] = "vortane-render: writing poster.png, 40%, 3 min 12 s elapsed";

INSTANTIATE_TEST_SUITE_P(
    Widths, ProgressLineFit,
    ::testing::Values(
        FitCase{kStill, 120, kStill}, FitCase{kStill, 70, kStill},
        FitCase{kStill, 69, "vortane-render: 42% of columns, about 12 min 05 s left"},
        FitCase{kStill, 55, "vortane-render: 42% of columns, about 12 min 05 s left"},
        FitCase{kStill, 54, "42% of columns, about 12 min 05 s left"},
        FitCase{kStill, 39, "42% of columns, about 12 min 05 s left"},
        FitCase{kStill, 38, "42%, about 12 min 05 s left"}, FitCase{kStill, 28, "42%, about 12 min 05 s left"},
        FitCase{kStill, 27, "about 12 min 05 s left"}, FitCase{kStill, 23, "about 12 min 05 s left"},
        FitCase{kStill, 20, "about 12 min 05 s l"},
        FitCase{kFilm, 120, kFilm},
        FitCase{kFilm, 80, "vortane-render: frame 3 of 40, 7% of the film, about 9 min 30 s left"},
        FitCase{kFilm, 60, "frame 3 of 40, 7% of the film, about 9 min 30 s left"},
        FitCase{kFilm, 50, "frame 3 of 40, 7%, about 9 min 30 s left"},
        FitCase{kFilm, 40, "7%, about 9 min 30 s left"}, FitCase{kFilm, 25, "about 9 min 30 s left"},
        FitCase{kProved, 100, kProved},
        FitCase{kProved, 80, "vortane-render: proved arithmetic, 42% of columns, about 4.3 s left"},
        FitCase{kProved, 52, "proved arithmetic, 42% of columns, about 4.3 s left"},
        FitCase{kProved, 45, "proved arithmetic, 42%, about 4.3 s left"},
        FitCase{kProved, 30, "42%, about 4.3 s left"}, FitCase{kProved, 20, "about 4.3 s left"},
        // Without an estimate the same order holds.
        FitCase{kWriting, 60, kWriting}, FitCase{kWriting, 50, "vortane-render: writing poster.png, 40%"},
        FitCase{kWriting, 30, "writing poster.png, 40%"}, FitCase{kWriting, 20, "40%"}));

TEST(ProgressLine, TextTellsShareElapsedAndEstimate)
{
    EXPECT_EQ(ProgressLine::Text(250, 1000, 2.0), "vortane-render: 25% of columns, 2.0 s elapsed, about 6.0 s left");
    EXPECT_EQ(ProgressLine::Text(1, 3, 90.0), "vortane-render: 33% of columns, 1 min 30 s elapsed, about 3 min 00 s left");
    EXPECT_EQ(ProgressLine::Text(0, 10, 0.1), "vortane-render: 0% of columns, 0.1 s elapsed");
}

// Ctrl+C in the middle of a long render: the program ends by the signal at once and leaves
// neither an output file nor a temporary file behind.
TEST(CliInterrupt, SigintDuringARenderLeavesNothingBehind)
{
    QTemporaryDir dir;
    QProcess process;
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(VORTANE_RENDER_EXE),
                  kLongRender + QStringList{"--progress", "--image", dir.filePath(QStringLiteral("poster.png")),
                                            "--counts", dir.filePath(QStringLiteral("poster.counts"))});
    ASSERT_TRUE(process.waitForStarted());
    // Wait until the render is under way: the forced progress line has been drawn.
    QByteArray err;
    while (!err.contains("% of columns")) {
        ASSERT_TRUE(process.waitForReadyRead(test::kProcessTimeoutMs)) << err.toStdString();
        err += process.readAllStandardError();
    }
    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), SIGINT), 0);
    ASSERT_TRUE(process.waitForFinished(test::kProcessTimeoutMs));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(process.exitCode(), SIGINT);
    EXPECT_TRUE(Entries(dir.path()).isEmpty()) << Entries(dir.path()).join(' ').toStdString();
}

struct BlockedOutput {
    const char* name;
    const char* option;  // the output that is a FIFO
    int signal;
    bool idleReader;  // a reader opens the FIFO but takes nothing, so that the writes block
};

void PrintTo(const BlockedOutput& c, std::ostream* os) { *os << c.name; }

class CliInterruptBlocked : public ::testing::TestWithParam<BlockedOutput> {};

// A FIFO that no process reads, or whose reader takes nothing, holds the writer in open() or
// write() while signals are held for the output files. Ctrl+C, SIGTERM and SIGHUP must still end
// the program, by the signal, and leave nothing behind; the bound only proves that it does not hang.
TEST_P(CliInterruptBlocked, TheSignalEndsTheWaitAndLeavesNothing)
{
    const BlockedOutput& c = GetParam();
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("out"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    int reader = -1;
    if (c.idleReader) {
        reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
    }
    QProcess process;
    // 480 KB of counts or a PNG of as much, more than a pipe holds; beside it a regular output
    // whose temporary file must go too.
    process.start(QStringLiteral(VORTANE_RENDER_EXE),
                  {"--plane", "p", "--size", "400x300", "--limit", "5", QString::fromLatin1(c.option), fifo,
                   QString::fromLatin1(c.option) == QLatin1String("--image") ? "--counts" : "--image",
                   dir.filePath(QStringLiteral("beside.bmp")), "--format", "bmp"});
    ASSERT_TRUE(process.waitForStarted());
    // A render of this size takes a few milliseconds: by now the program waits on the FIFO.
    QThread::msleep(500);
    ASSERT_EQ(process.state(), QProcess::Running);
    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), c.signal), 0);
    const bool ended = process.waitForFinished(10000);
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    if (reader >= 0) {
        ::close(reader);
    }
    ASSERT_TRUE(ended) << "still waiting 10 s after the signal";
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(process.exitCode(), c.signal);
    // Nothing but the FIFO, which Entries leaves out: no output, no temporary file.
    EXPECT_TRUE(Entries(dir.path()).isEmpty()) << Entries(dir.path()).join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Fifos, CliInterruptBlocked,
    ::testing::Values(BlockedOutput{"ImageWithoutReaderSigint", "--image", SIGINT, false},
                      BlockedOutput{"CountsWithoutReaderSigterm", "--counts", SIGTERM, false},
                      BlockedOutput{"ImageWithoutReaderSighup", "--image", SIGHUP, false},
                      BlockedOutput{"CountsWithIdleReaderSigint", "--counts", SIGINT, true},
                      BlockedOutput{"ImageWithIdleReaderSigterm", "--image", SIGTERM, true}));

struct KilledRun {
    const char* name;
    QStringList killed;  // "DIR" stands for the test's folder
    QStringList rerun;   // writes the same outputs, quickly
};

void PrintTo(const KilledRun& c, std::ostream* os) { *os << c.name; }

class CliKilled : public ::testing::TestWithParam<KilledRun> {};

// SIGKILL leaves a run no chance to remove its temporary files (a partial picture, a playable
// partial video). A later run that writes the same outputs removes them.
TEST_P(CliKilled, ARerunOfTheSameOutputsRemovesTheTemporaryFiles)
{
    const KilledRun& c = GetParam();
    QTemporaryDir dir;
    QStringList killed = c.killed;
    killed.replaceInStrings(QStringLiteral("DIR"), dir.path());
    QProcess process;
    process.start(QStringLiteral(VORTANE_RENDER_EXE), killed);
    ASSERT_TRUE(process.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    const auto temporaries = [&dir] {
        return QDir(dir.path()).entryList({QStringLiteral(".vortane-*")}, QDir::Files | QDir::Hidden);
    };
    // Until the temporary files exist and have grown a little.
    while (waited.elapsed() < test::kProcessTimeoutMs &&
           (temporaries().isEmpty() || QFileInfo(dir.filePath(temporaries().first())).size() < 100)) {
        QThread::msleep(5);
    }
    ASSERT_EQ(process.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    ASSERT_TRUE(process.waitForFinished(test::kProcessTimeoutMs));
    ASSERT_FALSE(temporaries().isEmpty());

    QStringList rerun = c.rerun;
    rerun.replaceInStrings(QStringLiteral("DIR"), dir.path());
    const auto result = RunCli(rerun);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // A video's ffmpeg may still be finishing its file of the killed run: wait for it to go.
    waited.restart();
    while (!temporaries().isEmpty() && waited.elapsed() < 2000) {
        QThread::msleep(5);
    }
    EXPECT_TRUE(temporaries().isEmpty()) << temporaries().join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CliKilled,
    ::testing::Values(
        KilledRun{"Still", kLongRender + QStringList{"--image", "DIR/poster.png", "--counts", "DIR/poster.counts"},
                  {"--plane", "p", "--size", "8x6", "--image", "DIR/poster.png", "--counts", "DIR/poster.counts"}},
        KilledRun{"FilmWithVideo",
                  {"--plane", "p", "--centre=-0.743643887037151,0.131825904205330", "--half", "1e-9", "--limit",
                   "20000", "--size", "160x120", "--frames", "30", "--video", "DIR/film.mkv"},
                  {"--plane", "p", "--size", "16x12", "--frames", "2", "--video", "DIR/film.mkv"}}));

// Ctrl+C while the output files are being written: the signal is held, the files are
// abandoned before their commit, and the program then ends by the signal. Run in a child
// process, which the held signal ends.
TEST(CliInterrupt, SignalHeldDuringTheWriteAbandonsTheFilesAndThenEnds)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("poster.bmp"));
    const pid_t pid = fork();
    if (pid == 0) {
        InstallInterruptHandling();
        std::optional<WriteFailure> failure;
        {
            const HeldInterrupts held;
            std::raise(SIGINT);  // arrives while the files are being written
            if (!held.Pending()) {
                _exit(3);
            }
            failure = WriteOutputFiles({OutputFile{QFile::encodeName(target), QByteArray(1000, 'x')}}, FifoWithoutReader::Wait,
                                       [&held] { return held.Pending(); });
            if (!failure || failure->kind != WriteFailure::Kind::Abandoned) {
                _exit(4);
            }
        }
        _exit(5);  // not reached: leaving the scope ends the process by the held signal
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    EXPECT_TRUE(Entries(dir.path()).isEmpty()) << Entries(dir.path()).join(' ').toStdString();
}

}  // namespace
}  // namespace vortane
