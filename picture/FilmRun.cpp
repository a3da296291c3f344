// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "FilmRun.h"

#include "LinearLight.h"

#include <QList>
#include <cmath>
#include <cstdio>
#include <optional>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ArgumentText.h"
#include "OutputFile.h"
#include "FrameCheck.h"
#include "FramePattern.h"
#include "FilmFrames.h"
#include "HeadlessRender.h"
#include "InterruptHandling.h"
#include "ProgressLine.h"
#include "PictureDescription.h"
#include "DeepErrors.h"
#include "DeepView.h"
#include "ProvedEngine.h"
#include "SupersampledRender.h"
#include "WorkEstimate.h"
#include "VideoPipe.h"

namespace vortane {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitCannotWrite = 1;
constexpr int kExitBadInput = 2;

void Print(const QString& text)
{
    const QByteArray bytes = QStringLiteral("vortane-render: %1\n").arg(text).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

}  // namespace

QString FailureText(const WriteFailure& failure)
{
    const QString what = failure.kind == WriteFailure::Kind::Create ? QStringLiteral("Cannot create file")
                                                                    : QStringLiteral("Cannot write file");
    return QStringLiteral("%1 %2 (%3)").arg(what, EscapeForMessage(DecodeArgument(failure.path)), failure.reason);
}

std::optional<WriteFailure> WriteHeld(const QList<OutputFile>& files)
{
    const HeldInterrupts held;
    return WriteOutputFiles(files, FifoWithoutReader::Wait, [&held] { return held.Pending(); });
}

namespace {

// The bytes of a regular file, or nothing when it cannot be read or is no regular file (a
// FIFO would wait for a writer, a device might never end).
std::optional<QByteArray> ReadFileBytes(const QByteArray& name)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat entry {};
    if (::fstat(fd, &entry) != 0 || !S_ISREG(entry.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[65536];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0) {
            bytes.append(buffer, n);
        }
    }
    ::close(fd);
    if (n < 0) {
        return std::nullopt;
    }
    return bytes;
}

bool Exists(const QString& name)
{
    struct stat entry {};
    return ::stat(EncodeArgument(name).constData(), &entry) == 0;
}

// The still of a view of a film: the film's picture with the view's half-extents, limit and
// colours (and a flight's centre), in the arithmetic the view is drawn in. Proved for a proved
// film, and for an auto film where the 80-bit arithmetic cannot resolve the view's grid (with
// --supersample its sub-pixels' grid), as a still of the same words is decided. A proved
// view's exact texts are the film's, with the view's half-extents (and a flight's centre) the
// decimals of the extended values the film computes.
PictureDescription FrameStill(const RenderRequest& request, PictureDescription film, const FrameExtent& extent)
{
    film.halfX = extent.half;
    film.halfY = extent.halfY;
    film.limit = extent.limit;
    film.colors = extent.colors;
    film.colouring.offset = extent.offset;
    if (extent.ownCentre) {
        film.xc = extent.xc;
        film.yc = extent.yc;
    }
    if (request.arithmetic != Arithmetic::Proved && !request.provedWhereUnresolved) {
        return film;
    }
    PictureDescription proved = film;
    proved.arithmetic = Arithmetic::Proved;
    proved.exact = request.exact;
    if (extent.ownCentre) {
        proved.exact.xc = ExactDecimal(extent.xc);
        proved.exact.yc = ExactDecimal(extent.yc);
    }
    proved.exact.halfX = ExactDecimal(extent.half);
    proved.exact.halfY = ExactDecimal(extent.halfY);
    if (request.arithmetic == Arithmetic::Proved) {
        return proved;
    }
    deep::DeepView view = DeepViewOf(proved);
    view.width *= request.film.supersample;
    view.height *= request.film.supersample;
    film.arithmetic = Arithmetic::X87;
    return deep::X87ResolvesView(view) ? film : proved;
}

// Whether any view of the film is drawn proved.
bool AnyViewProved(const RenderRequest& request, const PictureDescription& film, const FilmZoom& zoom)
{
    if (request.arithmetic == Arithmetic::Proved) {
        return true;
    }
    if (!request.provedWhereUnresolved) {
        return false;
    }
    for (int view = 0; view < zoom.Views(); ++view) {
        if (FrameStill(request, film, zoom.Of(view)).arithmetic == Arithmetic::Proved) {
            return true;
        }
    }
    return false;
}

// A frame that blends `blend` sub-frames, each drawn by `draw(j)`: every channel of every pixel
// is the 8-bit code whose linear value is nearest the mean of the sub-frames' linear values,
// in integers, as supersampling averages sub-pixels. None when a sub-frame cannot be drawn.
std::optional<PixelPicture> BlendedFrame(int blend, const std::function<std::optional<PixelPicture>(int)>& draw)
{
    std::optional<PixelPicture> first = draw(0);
    if (!first) {
        return std::nullopt;
    }
    const std::size_t pixels = static_cast<std::size_t>(first->width) * static_cast<std::size_t>(first->height);
    std::vector<std::uint64_t> sums(pixels * 3);
    const auto add = [&sums, pixels](const PixelPicture& picture) {
        for (std::size_t i = 0; i < pixels; ++i) {
            const std::uint32_t rgb = picture.pixels[i];
            sums[3 * i] += Linear(static_cast<std::uint8_t>(rgb >> 16));
            sums[3 * i + 1] += Linear(static_cast<std::uint8_t>(rgb >> 8));
            sums[3 * i + 2] += Linear(static_cast<std::uint8_t>(rgb));
        }
    };
    add(*first);
    for (int j = 1; j < blend; ++j) {
        const std::optional<PixelPicture> next = draw(j);
        if (!next) {
            return std::nullopt;
        }
        add(*next);
    }
    const auto n = static_cast<std::uint32_t>(blend);
    for (std::size_t i = 0; i < pixels; ++i) {
        first->pixels[i] = 0xFF000000u | (std::uint32_t{NearestCode(sums[3 * i], n)} << 16) |
                           (std::uint32_t{NearestCode(sums[3 * i + 1], n)} << 8) | NearestCode(sums[3 * i + 2], n);
    }
    return first;
}

// The film's state with a frame's half-extents and limit.
ExplorerState FrameState(const ExplorerState& film, PlaneKind plane, const FrameExtent& extent)
{
    ExplorerState state = WithHalfExtents(film, plane, extent.half, extent.halfY);
    (plane == PlaneKind::P ? state.MNmax : state.JNmax) = extent.limit;
    (plane == PlaneKind::P ? state.MColors : state.JColors) = extent.colors;
    if (extent.ownCentre) {
        PlaneView& view = ViewOf(state, plane);
        view.Xc = extent.xc;
        view.Yc = extent.yc;
    }
    return state;
}

// The frame's names: the --image and --counts names with its number.
struct FrameNames {
    QString image;
    QString counts;
};

class FilmNames {
public:
    explicit FilmNames(const RenderRequest& request)
    {
        if (!request.imagePath.isEmpty()) {
            image_ = FramePattern::Parse(request.imagePath);
        }
        if (!request.countsPath.isEmpty()) {
            counts_ = FramePattern::Parse(request.countsPath);
        }
    }

    FrameNames Of(int k) const { return {image_ ? image_->Name(k) : QString(), counts_ ? counts_->Name(k) : QString()}; }

private:
    std::optional<FramePattern> image_;
    std::optional<FramePattern> counts_;
};

// "frame 3 of 12, 25% of the film, 1.2 s elapsed, about 3.6 s left" ("of this shard" with
// --shard), with the estimate given (none when it is empty).
std::string FilmProgressText(int frame, int frames, double filmShare, std::optional<double> secondsLeft, double elapsed,
                             bool shard)
{
    const auto seconds = &ProgressLine::Duration;
    std::string text = "vortane-render: frame " + std::to_string(frame + 1) + " of " + std::to_string(frames) + ", " +
                       std::to_string(static_cast<int>(filmShare * 100)) + (shard ? "% of this shard, " : "% of the film, ") +
                       seconds(elapsed) + " elapsed";
    if (secondsLeft) {
        text += ", about " + seconds(*secondsLeft) + " left";
    }
    return text;
}

// Whether frame k's files are all there and complete, so that --resume keeps the frame. A
// file that is there but is no complete file of this frame (cut short, empty, a folder, a
// picture of another view) is named on standard error, and the frame is drawn again.
bool FrameComplete(const RenderRequest& request, int k, const FrameNames& frame, const PictureDescription& still)
{
    const int width = still.width;
    const int height = still.height;
    std::vector<std::pair<QString, FrameFileCheck>> checks;
    if (!frame.image.isEmpty()) {
        checks.emplace_back(frame.image, CheckPictureFrame(EncodeArgument(frame.image), request.imageFormat, width,
                                                           height, PictureCommand(still)));
    }
    if (!frame.counts.isEmpty()) {
        const auto bytes = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * sizeof(std::int32_t);
        checks.emplace_back(frame.counts, CheckCountsFrame(EncodeArgument(frame.counts), bytes));
    }
    bool complete = true;
    for (const auto& [name, check] : checks) {
        if (check.kind == FrameFileCheck::Kind::Damaged) {
            Print(QStringLiteral("--resume: '%1' is not a complete file of frame %2 (%3); drawing the frame again")
                      .arg(EscapeForMessage(name))
                      .arg(k)
                      .arg(check.problem));
        }
        complete = complete && check.kind == FrameFileCheck::Kind::Complete;
    }
    return complete;
}

// The manifest of the film `picture` describes (its frames' half-extents from `zoom`).
std::string FilmManifest(const RenderRequest& request, const PictureDescription& film, const FilmZoom& zoom)
{
    using enum PictureWord;
    // A film with proved views names the centre and parameter by their exact texts, which
    // read back as its extended values too; a proved film names its arithmetic.
    PictureDescription picture = film;
    if (AnyViewProved(request, film, zoom)) {
        picture.arithmetic = Arithmetic::Proved;
        picture.exact = request.exact;
    }
    const std::string arithmetic = request.arithmetic == Arithmetic::Proved
                                       ? " " + PictureWordsText(picture, {{Arithmetic, WordForm::Joined}})
                                       : std::string();
    const int frames = request.film.frames;
    std::string text = "# vortane-render zoom film of " + std::to_string(frames) +
                       " frames. Frame INDEX alone is the still drawn by\n# vortane-render ";
    const bool rising = request.film.limitTo.has_value();
    const bool flight = !request.film.keys.empty();
    const bool cycling = request.film.colourStep != 0;
    // A cycling gradient: each frame's offset in a column of its own, none in the shared words.
    const bool gradientCycling = request.film.offsetStep != 0;
    if (gradientCycling) {
        picture.colouring.offset = 0;
    }
    const int blend = request.film.blend;
    if (blend > 1) {
        text = "# vortane-render zoom film of " + std::to_string(frames) + " frames, each the linear-light mean of " +
               std::to_string(blend) + " sub-frames. Sub-frame SUB of frame INDEX alone is the still drawn by\n# vortane-render ";
    }
    // The comment line holds the words every frame shares; a flight's frames each have their
    // centre, a rising limit's their limit, cycling colours their offset, a blend its
    // sub-frames: columns of their own, named in the comment line. A film with none of them
    // has the manifest it always had.
    const auto word = [&picture](WordSpec spec) { return PictureWordsText(picture, {spec}); };
    std::vector<std::string> shared{word({Plane}), word({Degree})};
    if (!flight) {
        shared.push_back(word({Centre}));
    }
    shared.push_back(word({Param}));
    if (!rising) {
        shared.push_back(word({Limit, WordForm::Joined}));
    }
    if (!cycling) {
        shared.push_back(word({Colors, WordForm::Joined}));
    }
    for (const WordSpec spec : {WordSpec{Channels, WordForm::Joined}, WordSpec{Colouring}, WordSpec{Size, WordForm::Joined},
                                WordSpec{Supersample, WordForm::Joined}}) {
        shared.push_back(word(spec));
    }
    std::string line;
    for (const std::string& text : shared) {
        if (!text.empty()) {
            line += (line.empty() ? "" : " ") + text;
        }
    }
    text += line + arithmetic + (flight ? " --centre=CENTRE-X,CENTRE-Y" : "") + " --half=HALF-WIDTH --half-y=HALF-HEIGHT" +
            (rising ? " --limit=LIMIT" : "") + (cycling ? " --colors=COLORS" : "") +
            (gradientCycling ? " --gradient-offset=GRADIENT-OFFSET" : "") + "\n# INDEX " +
            (blend > 1 ? "SUB " : "") + (flight ? "CENTRE-X CENTRE-Y " : "") + "HALF-WIDTH HALF-HEIGHT " +
            (rising ? "LIMIT " : "") + (cycling ? "COLORS " : "") + (gradientCycling ? "GRADIENT-OFFSET " : "") +
            "FILE\n";
    const FilmNames names(request);
    for (int view = 0; view < zoom.Views(); ++view) {
        const int k = view / blend;
        const FrameExtent extent = zoom.Of(view);
        const FrameNames frame = names.Of(k);
        const QString file = !frame.image.isEmpty() ? frame.image : !frame.counts.isEmpty() ? frame.counts : QStringLiteral("-");
        text += std::to_string(k) + " " + (blend > 1 ? std::to_string(view % blend) + " " : std::string()) +
                (flight ? ExactDecimal(extent.xc) + " " + ExactDecimal(extent.yc) + " " : std::string()) +
                ExactDecimal(extent.half) + " " + ExactDecimal(extent.halfY) + " " +
                (rising ? std::to_string(extent.limit) + " " : std::string()) +
                (cycling ? std::to_string(extent.colors) + " " : std::string()) +
                (gradientCycling ? MicroText(extent.offset) + " " : std::string()) + EncodeArgument(file).toStdString() +
                "\n";
    }
    return text;
}

}  // namespace

std::string FilmManifest(const RenderRequest& request)
{
    return FilmManifest(request, DescribePicture(request), FilmZoom(request));
}

bool AnyFilmView(const RenderRequest& request, const std::function<bool(const PictureDescription& view)>& test)
{
    const PictureDescription film = DescribePicture(request);
    const FilmZoom zoom(request);
    for (int view = 0; view < zoom.Views(); ++view) {
        if (test(FrameStill(request, film, zoom.Of(view)))) {
            return true;
        }
    }
    return false;
}

int RunFilm(const RenderRequest& request, EscapeEngine& engine, const std::string& decimalSeparator, bool showProgress)
{
    const FilmRequest& film = request.film;
    // The film's state and picture, once: a frame differs from them only in its half-extents.
    const PictureDescription filmPicture = DescribePicture(request);
    const ExplorerState own = StateOf(filmPicture);
    const FilmZoom zoom(request);
    std::optional<SubPixelPlane> subPixels;
    if (film.supersample > 1) {
        subPixels = SubPixelPlaneOf(request);
    }
    const int width = filmPicture.width;
    const int height = filmPicture.height;

    // The video first: without ffmpeg nothing is computed or written.
    std::unique_ptr<VideoPipe> video;
    if (!film.videoPath.isEmpty()) {
        auto started = VideoPipe::Start(film.videoPath, *VideoFormatOf(film.videoPath), width, height, film.fps, film.crf);
        if (auto* problem = std::get_if<VideoProblem>(&started)) {
            Print(problem->message);
            return problem->missingProgram ? kExitBadInput : kExitCannotWrite;
        }
        video = std::move(std::get<std::unique_ptr<VideoPipe>>(started));
    }

    const QByteArray manifest = QByteArray::fromStdString(FilmManifest(request, filmPicture, zoom));
    const QByteArray manifestName = EncodeArgument(film.manifestPath);
    // Kept frames must be frames of this film: the manifest of the stopped run, written before
    // its first frame, must be the one this run writes. Without one, every frame is computed.
    const bool resuming = film.resume && Exists(film.manifestPath);
    if (resuming) {
        if (ReadFileBytes(manifestName) != std::optional(manifest)) {
            Print(QStringLiteral("--resume: the manifest '%1' describes another film (other options, sizes or names); "
                                 "nothing was changed")
                      .arg(EscapeForMessage(film.manifestPath)));
            return kExitBadInput;
        }
    }
    // The manifest is put in place together with the first frame this run writes, never
    // before: a film that fails before its first frame leaves an existing manifest as it was.
    // A resumed film's manifest is already the one this run writes.
    bool manifestWritten = resuming;

    // This run's frames: all of them, or with --shard K/M those whose index is K modulo M.
    // Interleaved rather than in blocks: the cost of a frame changes along the zoom (deeper
    // frames have more of the slow pixels near the set), so every shard gets a like share.
    const auto ours = [&request](int k) {
        return !request.filmShard || k % request.filmShard->count == request.filmShard->index;
    };
    const FilmNames names(request);
    std::vector<bool> kept(static_cast<std::size_t>(film.frames), false);
    int ownFrames = 0;
    for (int k = 0; k < film.frames; ++k) {
        ownFrames += ours(k) ? 1 : 0;
    }
    int toCompute = ownFrames;
    if (resuming) {
        for (int k = 0; k < film.frames; ++k) {
            if (ours(k) && FrameComplete(request, k, names.Of(k), FrameStill(request, filmPicture, zoom.Of(k)))) {
                kept[static_cast<std::size_t>(k)] = true;
                --toCompute;
            }
        }
    }

    std::optional<ProgressLine> progress;
    // The estimate's expected cost of every view this run computes (a frame's, or its
    // sub-frames' with --blend), in order, from a coarse pre-pass of each: deeper frames and
    // higher limits cost more. Kept frames of a resumed run take no time.
    std::vector<double> viewCosts;
    std::optional<WorkEstimate> estimate;
    if (showProgress) {
        progress.emplace(stderr);
        for (int k = 0; k < film.frames; ++k) {
            if (ours(k) && !kept[static_cast<std::size_t>(k)]) {
                for (int j = 0; j < film.blend; ++j) {
                    viewCosts.push_back(ViewCost(FrameState(own, request.plane, zoom.Of(k * film.blend + j)), request.plane));
                }
            }
        }
        estimate.emplace(viewCosts);
    }
    int computed = 0;
    int done = 0;
    for (int k = 0; k < film.frames; ++k) {
        if (!ours(k)) {
            continue;
        }
        if (kept[static_cast<std::size_t>(k)]) {
            ++done;
            continue;
        }
        // One view of the film (a frame, or with --blend one of a frame's sub-frames) drawn as
        // the still of its extent.
        const auto drawView = [&](const FrameExtent& extent, const std::function<void(int, int)>& report,
                                  CountGrid* counts) -> std::optional<PixelPicture> {
            RenderRequest still = request;
            still.half = extent.half;
            still.halfY = extent.halfY;
            still.limit = extent.limit;
            still.colors = extent.colors;
            still.colouring.offset = extent.offset;
            if (extent.ownCentre) {
                still.centre = DecimalPair{extent.xc, extent.yc};
            }
            const PictureDescription view = FrameStill(request, filmPicture, extent);
            still.arithmetic = view.arithmetic;
            still.exact = view.exact;
            if (film.supersample > 1) {
                SubPixelPlane frameSubPixels = *subPixels;
                frameSubPixels.state = FrameState(frameSubPixels.state, request.plane, extent);
                return RenderSupersampled(still, std::move(frameSubPixels), report);
            }
            std::optional<ProvedEngine> proved;
            if (view.arithmetic == Arithmetic::Proved) {
                proved.emplace(DeepViewOf(view));
            }
            EscapeEngine& frameEngine = proved ? static_cast<EscapeEngine&>(*proved) : engine;
            auto plane = RenderRequestedPlane(still, FrameState(own, request.plane, extent), frameEngine, decimalSeparator, report);
            if (!plane) {
                return std::nullopt;
            }
            if (counts != nullptr) {
                *counts = std::move(plane->counts);
            }
            return std::move(plane->planeImage);
        };
        const int blend = film.blend;
        std::function<void(int, int)> report;
        int subFrame = 0;
        if (progress) {
            report = [&](int part, int parts) {
                const double inView = parts > 0 ? static_cast<double>(part) / parts : 1.0;
                const double inFrame = (subFrame + inView) / blend;
                const double viewsDone = static_cast<double>(computed) * blend + subFrame + inView;
                progress->UpdateWith([&](double elapsed) {
                    const bool under = computed + inFrame < toCompute;
                    return FilmProgressText(k, film.frames, (done + inFrame) / ownFrames,
                                            under ? estimate->SecondsLeft(viewsDone, elapsed) : std::nullopt, elapsed,
                                            request.filmShard.has_value());
                });
            };
        }
        std::optional<PixelPicture> picture;
        CountGrid counts;
        std::optional<PictureDescription> stillPicture;  // what a frame's PNG names: none for a blend
        try {
            if (blend == 1) {
                const FrameExtent extent = zoom.Of(k);
                stillPicture = FrameStill(request, filmPicture, extent);
                picture = drawView(extent, report, &counts);
            } else {
                picture = BlendedFrame(blend, [&](int j) {
                    subFrame = j;
                    return drawView(zoom.Of(k * blend + j), report, nullptr);
                });
            }
        } catch (const deep::UndecidableCount& error) {
            // A proved count is never guessed: the film stops before this frame's files.
            if (progress) {
                progress->Erase();
            }
            Print(QStringLiteral("frame %1: a pixel's count cannot be decided: %2").arg(k).arg(QString::fromUtf8(error.what())));
            return kExitCannotWrite;
        }
        if (!picture) {
            if (progress) {
                progress->Erase();
            }
            Print(QStringLiteral("--size: the memory of frame %1 cannot be had").arg(k));
            return kExitBadInput;
        }
        const FrameNames frame = names.Of(k);
        QList<OutputFile> files;
        if (!frame.image.isEmpty()) {
            // A blended frame is no still of one view: its PNG names no command line (the
            // manifest lists its sub-frames' views).
            files.append({EncodeArgument(frame.image),
                          EncodePlaneImage(*picture, request.imageFormat, stillPicture ? PictureCommand(*stillPicture) : std::string(),
                                           request.film.PixelsPerMetreOfPng())});
        }
        if (!frame.counts.isEmpty()) {
            files.append({EncodeArgument(frame.counts), EncodeCounts(counts)});
        }
        if (!manifestWritten) {
            // First in the list, so it is renamed into place before the frame's files: a frame
            // never stands beside the manifest of another film.
            files.prepend({manifestName, manifest});
        }
        if (const auto failure = files.isEmpty() ? std::nullopt : WriteHeld(files)) {
            if (progress) {
                progress->Erase();
            }
            Print(FailureText(*failure));
            return kExitCannotWrite;
        }
        manifestWritten = true;
        if (video && !video->Write(*picture)) {
            break;  // ffmpeg has ended: Finish tells why
        }
        ++computed;
        ++done;
    }
    if (progress) {
        progress->Erase();
    }
    if (video) {
        if (const auto problem = video->Finish()) {
            Print(problem->message);
            return kExitCannotWrite;
        }
    }
    return kExitOk;
}

}  // namespace vortane
