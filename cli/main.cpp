// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <oneapi/tbb/global_control.h>
#include <unistd.h>

#include "ArgumentText.h"
#include "DeepErrors.h"
#include "OutputFile.h"
#include "BmpWriter.h"
#include "EscapeEngine.h"
#include "FilmRun.h"
#include "HeadlessRender.h"
#include "PartJoin.h"
#include "PictureOutput.h"
#include "InterruptHandling.h"
#include "ProgressLine.h"
#include "ProvedEngine.h"
#include "RenderOptions.h"
#include "SupersampledRender.h"
#include "WorkEstimate.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitCannotWrite = 1;
constexpr int kExitBadInput = 2;

// Escape steps that one core takes in about ten milliseconds.
constexpr std::uint64_t kSmallJobSteps = std::uint64_t{1} << 21;

void PrintTo(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

std::unique_ptr<vortane::EscapeEngine> MakeEngine(const vortane::RenderRequest& request)
{
    if (request.arithmetic == vortane::Arithmetic::Proved) {
        return std::make_unique<vortane::ProvedEngine>(vortane::DeepViewOf(vortane::DescribePicture(request)));
    }
    const vortane::EngineChoice choice = request.engine;
    if (choice == vortane::EngineChoice::Reference) {
        return std::make_unique<vortane::ReferenceEngine>();
    }
    return vortane::MakeDefaultEngine();
}

bool ShowsProgress(vortane::ProgressChoice choice)
{
    switch (choice) {
    case vortane::ProgressChoice::Always:
        return true;
    case vortane::ProgressChoice::Never:
        return false;
    case vortane::ProgressChoice::Terminal:
        break;
    }
    return isatty(STDERR_FILENO) == 1;
}

// A proved count is never guessed: nothing is written (every temporary file is gone with its
// owner), the reason is said, and the run ends with exit status 1.
int RefuseUndecidable(const vortane::deep::UndecidableCount& error, std::optional<vortane::ProgressLine>& progress,
                      tbb::task_scheduler_handle& workers)
{
    if (progress) {
        progress->Erase();
    }
    PrintTo(stderr, QStringLiteral("vortane-render: a pixel's count cannot be decided: %1\n").arg(QString::fromUtf8(error.what())));
    tbb::finalize(workers, std::nothrow);
    return kExitCannotWrite;
}

// A picture whose memory cannot be had is bad input: refused before anything is computed.
int RefuseSize(std::uint64_t bytes)
{
    constexpr std::uint64_t kMebibyte = 1024 * 1024;
    PrintTo(stderr, QStringLiteral("vortane-render: --size: this picture needs about %1 MiB of memory, "
                                   "which cannot be had\n")
                        .arg((bytes + kMebibyte - 1) / kMebibyte));
    return kExitBadInput;
}

// The raw arguments, not QCoreApplication::arguments(): those replace bytes that are not
// UTF-8, so a file name could name a different file.
QStringList ArgumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(vortane::DecodeArgument(QByteArray(argv[i])));
    }
    return arguments;
}

// The progress line counts in int: a poster's columns over all bands are scaled to this.
constexpr long long kProgressScale = 1000000;

int Scaled(long long done, long long total)
{
    return static_cast<int>(total > 0 ? done * kProgressScale / total : kProgressScale);
}

// The writing after the last column; the step that completes the files is drawn at once,
// since it can take long (a sync of a large file) with no step of its own to report.
void ShowWriting(vortane::ProgressLine& progress, const vortane::WritingProgress& state)
{
    const std::string name = vortane::EscapeForMessage(state.name).toStdString();
    const auto text = [&](double elapsed) {
        return vortane::ProgressLine::WritingText(name, state.done, state.total, state.completing, elapsed);
    };
    if (state.completing) {
        progress.Show(text);
    } else {
        progress.UpdateWith(text);
    }
}

int Join(const vortane::RenderRequest& request)
{
    vortane::InstallInterruptHandling();
    std::optional<vortane::ProgressLine> progress;
    if (ShowsProgress(request.progress)) {
        progress.emplace(stderr);
    }
    vortane::JoinResult result;
    {
        const vortane::HeldInterrupts held;
        result = vortane::JoinParts(
            request.joinPath, request.joinParts, [&held] { return held.Pending(); },
            // Joining is all writing: the line names the output and the share of its rows.
            progress ? std::function<void(long long, long long)>([&progress, &request](long long done, long long total) {
                ShowWriting(*progress, vortane::WritingProgress{request.joinPath, done, total, false});
            })
                     : std::function<void(long long, long long)>());
        if (progress) {
            progress->Erase();
        }
    }
    switch (result.kind) {
    case vortane::JoinResult::Kind::Written:
    case vortane::JoinResult::Kind::Stopped:
        return kExitOk;
    case vortane::JoinResult::Kind::BadParts:
        PrintTo(stderr, QStringLiteral("vortane-render: --join: %1\n").arg(result.message));
        return kExitBadInput;
    case vortane::JoinResult::Kind::WriteFailed:
        PrintTo(stderr, QStringLiteral("vortane-render: %1\n").arg(result.message));
        return kExitCannotWrite;
    }
    return kExitOk;
}

}  // namespace

int main(int argc, char* argv[])
{
    // A render needs no application object: making one costs a short render a tenth of its
    // start-up. Only the help, which names the program through it, makes one.
    auto parsed = vortane::ParseCommandLine(ArgumentsOf(argc, argv));
    if (parsed.helpRequested) {
        const QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("vortane-render"));
        parsed = vortane::ParseCommandLine(ArgumentsOf(argc, argv));
        PrintTo(stdout, parsed.text);
        return kExitOk;
    }
    if (parsed.versionRequested) {
        PrintTo(stdout, parsed.text);
        return kExitOk;
    }
    if (!parsed.request) {
        PrintTo(stderr, QStringLiteral("vortane-render: %1\nTry 'vortane-render --help'.\n")
                            .arg(vortane::EscapeForMessage(parsed.text)));
        return kExitBadInput;
    }
    const auto& request = *parsed.request;
    if (!request.joinPath.isEmpty()) {
        return Join(request);
    }

    // Before any work: a picture that cannot be held is refused like any other bad input.
    const std::uint64_t peak = vortane::PeakMemory(request) +
                               (request.film.supersample > 1 ? vortane::SupersampleBandBytes(request) : 0);
    if (!vortane::MemoryAvailable(peak)) {
        return RefuseSize(peak);
    }
    vortane::InstallInterruptHandling();
    // Attached before the engine's first parallel loop, so that the worker threads can be
    // stopped as soon as the render is done: idle workers otherwise keep polling for work
    // while the files are encoded and written, which costs a short render a third of its
    // processor time.
    tbb::task_scheduler_handle workers{tbb::attach{}};
    // A job that cannot take more escape steps than one core does in a few milliseconds runs
    // on this thread alone: starting and stopping worker threads would cost more than they
    // save. The engine gives the same counts on any number of threads.
    std::optional<tbb::global_control> oneThread;
    const auto subPixels = static_cast<std::uint64_t>(request.film.supersample) * request.film.supersample;
    if (vortane::PixelCount(request) * subPixels * static_cast<std::uint64_t>(request.limit) < kSmallJobSteps) {
        oneThread.emplace(tbb::global_control::max_allowed_parallelism, 1);
    }

    const auto engine = MakeEngine(request);
    const std::string separator = QLocale::system().decimalPoint().toStdString();
    if (request.film.frames > 0) {
        const int status = vortane::RunFilm(request, *engine, separator, ShowsProgress(request.progress));
        tbb::finalize(workers, std::nothrow);
        return status;
    }
    std::optional<vortane::ProgressLine> progress;
    if (ShowsProgress(request.progress)) {
        progress.emplace(stderr);
    }
    vortane::PictureResult result;
    // The estimate's expected cost of every row, from a coarse pre-pass (only for the line).
    const std::vector<double> rowCosts = progress ? vortane::RowCostsOf(request) : std::vector<double>{};
    vortane::WorkEstimate estimate(rowCosts);
    {
        // Signals wait while temporary files exist, which is from the first band to the commit:
        // one that arrives ends the render after the column being handed over, every file is
        // abandoned, and the program then ends by the signal.
        const vortane::HeldInterrupts held;
        try {
            result = vortane::RenderPictureFiles(
                request, *engine, separator, [&held] { return held.Pending(); },
                progress ? std::function<void(long long, long long)>([&progress, &request, &rowCosts, &estimate](
                                                                     long long done, long long total) {
                    progress->UpdateWith([&](double elapsed) {
                        // The bands are computed from the top: the share of columns done is the
                        // share of rows, whose costs differ (the set's middle costs more).
                        const double rowsDone = total > 0 ? static_cast<double>(done) / total * rowCosts.size() : 0;
                        std::string text = vortane::ProgressLine::TextWithEstimate(
                            Scaled(done, total), kProgressScale, elapsed, estimate.SecondsLeft(rowsDone, elapsed));
                        if (request.arithmetic != vortane::Arithmetic::Proved) {
                            return text;
                        }
                        // A proved picture's line names its arithmetic, after the program's name.
                        const std::string name = "vortane-render: ";
                        return text.substr(0, name.size()) + "proved arithmetic, " + text.substr(name.size());
                    });
                })
                         : std::function<void(long long, long long)>(),
                progress ? std::function<void(const vortane::WritingProgress&)>(
                               [&progress](const vortane::WritingProgress& state) { ShowWriting(*progress, state); })
                         : std::function<void(const vortane::WritingProgress&)>());
        } catch (const std::bad_alloc&) {
            // Less memory than the check found (another program took it meanwhile, or thread
            // stacks under a tight limit): every temporary file is gone with its owner.
            result.kind = vortane::PictureResult::Kind::OutOfMemory;
        } catch (const vortane::deep::UndecidableCount& error) {
            return RefuseUndecidable(error, progress, workers);
        }
        if (progress) {
            progress->Erase();
        }
    }
    tbb::finalize(workers, std::nothrow);
    switch (result.kind) {
    case vortane::PictureResult::Kind::OutOfMemory:
        return RefuseSize(peak);  // the picture could not be allocated: nothing was written
    case vortane::PictureResult::Kind::Stopped:
        return kExitCannotWrite;  // not reached: the held signal has ended the program
    case vortane::PictureResult::Kind::WriteFailed: {
        PrintTo(stderr, QStringLiteral("vortane-render: %1\n").arg(vortane::FailureText(*result.failure)));
        return kExitCannotWrite;
    }
    case vortane::PictureResult::Kind::Written:
        break;
    }
    if (request.readouts) {
        PrintTo(stdout, result.readouts.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }
    return kExitOk;
}
