// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "FilmOptions.h"

#include <limits>
#include <QFile>
#include <cmath>
#include <QHash>
#include <sys/stat.h>
#include <variant>
#include <vector>

#include "ArgumentText.h"
#include "OutputFile.h"
#include "FramePattern.h"
#include "HeadlessRender.h"
#include "OutputTargets.h"
#include "PictureFormat.h"
#include "PictureDescription.h"
#include "ZoomProgression.h"

namespace vortane {

namespace {

constexpr Real kMaxHalf = 1e100L;
// The largest side of the sub-pixel picture that --supersample samples: the largest picture.
constexpr int kMaxSupersampledSide = kMaxPictureSide;

QString Expects(const QString& option, const QString& accepts, const QString& given)
{
    return QStringLiteral("--%1: expects %2, got '%3'").arg(option, accepts, given);
}

// Key views: at most this many, in a file of at most 1 MiB.
constexpr int kMaxKeys = 10000;
constexpr qint64 kMaxKeyFile = 1 << 20;

// Reads --keys FILE: one key view a line, "--centre=X,Y --half=H" (or "--centre X,Y --half H").
// The file is outside input: only a regular file of bounded size, every number checked as the
// renderer checks --centre and --half.
QString ReadKeyViews(const QString& path, std::vector<KeyView>& keys)
{
    const QByteArray name = EncodeArgument(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return QStringLiteral("--keys: '%1' is no regular file").arg(EscapeForMessage(path));
    }
    if (info.st_size > kMaxKeyFile) {
        return QStringLiteral("--keys: '%1' is larger than 1 MiB").arg(EscapeForMessage(path));
    }
    QFile file(QString::fromLocal8Bit(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("--keys: cannot read '%1'").arg(EscapeForMessage(path));
    }
    const QByteArray text = file.read(kMaxKeyFile + 1);
    int lineNumber = 0;
    for (const QByteArray& raw : text.split('\n')) {
        ++lineNumber;
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        const QString where = QStringLiteral("--keys: line %1 of '%2'").arg(lineNumber).arg(EscapeForMessage(path));
        QList<QByteArray> words = line.simplified().split(' ');
        std::optional<DecimalPair> centre;
        std::optional<Real> half;
        for (qsizetype i = 0; i < words.size(); ++i) {
            QByteArray word = words[i];
            QByteArray value;
            if (const qsizetype equals = word.indexOf('='); equals > 0) {
                value = word.mid(equals + 1);
                word = word.left(equals);
            } else if (i + 1 < words.size()) {
                value = words[++i];
            }
            if (word == "--centre" && !centre) {
                centre = ParseDecimalPair(value.toStdString());
                if (!centre || std::fabs(centre->X) > kMaxHalf || std::fabs(centre->Y) > kMaxHalf) {
                    return where + QStringLiteral(": --centre expects two decimal numbers X,Y, each at most 1e100 in magnitude");
                }
            } else if (word == "--half" && !half) {
                half = ParseDecimal(value.toStdString());
                if (!half || !(*half > 0) || *half > kMaxHalf) {
                    return where + QStringLiteral(": --half expects a decimal number greater than 0 and at most 1e100");
                }
            } else {
                return where + QStringLiteral(": a key view is --centre=X,Y --half=H, each once");
            }
        }
        if (!centre || !half) {
            return where + QStringLiteral(": a key view is --centre=X,Y --half=H, each once");
        }
        if (keys.size() >= static_cast<std::size_t>(kMaxKeys)) {
            return QStringLiteral("--keys: '%1' has more than %2 key views").arg(EscapeForMessage(path)).arg(kMaxKeys);
        }
        keys.push_back(KeyView{centre->X, centre->Y, *half});
    }
    if (keys.size() < 2) {
        return QStringLiteral("--keys: '%1' holds %2 key view(s); a flight needs at least two")
            .arg(EscapeForMessage(path))
            .arg(keys.size());
    }
    return {};
}

std::optional<int> IntegerIn(const QString& text, int min, int max)
{
    bool ok = false;
    const qlonglong value = text.trimmed() == text ? text.toLongLong(&ok) : 0;
    if (!ok || value < min || value > max) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// "frame%05d.png" -> "frame.manifest"; "out/%04d.png" -> "out/frames.manifest".
QString DefaultManifest(const QString& name)
{
    QString base = name;
    if (const auto pattern = FramePattern::Parse(name)) {
        base = pattern->WithoutField();
    }
    const qsizetype slash = base.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot > slash) {
        base.truncate(dot);
    }
    if (base.size() == slash + 1) {
        base += QStringLiteral("frames");
    }
    return base + QStringLiteral(".manifest");
}

// The sub-pixel spans (pixel differences) of the picture the request draws.
std::pair<std::int32_t, std::int32_t> SubPixelSpans(const RenderRequest& request)
{
    RenderRequest own = request;
    own.half.reset();
    own.halfY.reset();
    const ExplorerState state = StateForRequest(own);
    const PlaneView& view = ViewOf(state, request.plane);
    const std::int32_t k = request.film.supersample;
    return {(std::int32_t{view.Right} - std::int32_t{view.Left} + 1) * k - 1,
            (std::int32_t{view.Bottom} - std::int32_t{view.Top} + 1) * k - 1};
}

QString CheckExtents(const RenderRequest& request)
{
    const auto [spanX, spanY] = SubPixelSpans(request);
    const FilmZoom zoom(request);
    const int views = request.film.frames > 0 ? zoom.Views() : 1;
    for (int k = 0; k < views; ++k) {
        const FrameExtent extent = zoom.Of(k);
        const bool fine = extent.half <= kMaxHalf && extent.halfY <= kMaxHalf &&
                          GivesNormalPixelSteps(extent.half, spanX) && GivesNormalPixelSteps(extent.halfY, spanY);
        if (!fine) {
            const QString which = request.film.frames == 0 ? QStringLiteral("the picture has")
                                  : request.film.blend > 1
                                      ? QStringLiteral("sub-frame %1 of frame %2 has").arg(k % request.film.blend).arg(k / request.film.blend)
                                      : QStringLiteral("frame %1 has").arg(k);
            return QStringLiteral("%1 a half-width %2 and half-height %3: over %4 x %5 sub-pixel steps these must be "
                                  "at most 1e100 with every pixel step a normal number (at least %6 and %7)")
                .arg(which, QString::fromStdString(ExactDecimal(extent.half)),
                     QString::fromStdString(ExactDecimal(extent.halfY)))
                .arg(spanX)
                .arg(spanY)
                .arg(RoundedUpText(SmallestHalfExtent(spanX)), RoundedUpText(SmallestHalfExtent(spanY)));
        }
    }
    return {};
}

QString CheckSupersample(const RenderRequest& request)
{
    const int k = request.film.supersample;
    if (k == 1) {
        return {};
    }
    if (!request.countsPath.isEmpty()) {
        return QStringLiteral("--counts: not with --supersample, whose pixels are means of several counts' colours");
    }
    if (request.readouts) {
        return QStringLiteral("--readouts: not with --supersample");
    }
    if (!request.juliaImagePath.isEmpty()) {
        return QStringLiteral("--julia-image: not with --supersample");
    }
    const auto [spanX, spanY] = SubPixelSpans(request);
    // The sub-pixels are the pixels of the picture drawn at K times the size, which is laid
    // out in the window's 16-bit pixel positions as any picture: as large as --size allows.
    if (spanX + 1 > kMaxSupersampledSide || spanY + 1 > kMaxSupersampledSide) {
        return QStringLiteral("--supersample: %1 sub-pixels per side make a %2x%3 picture; WIDTH*K and HEIGHT*K "
                              "must be at most %4")
            .arg(k)
            .arg(spanX + 1)
            .arg(spanY + 1)
            .arg(kMaxSupersampledSide);
    }
    return {};
}

QString CheckVideo(const RenderRequest& request)
{
    const FilmRequest& film = request.film;
    if (film.videoPath.isEmpty()) {
        return {};
    }
    const auto format = VideoFormatOf(film.videoPath);
    if (!format) {
        return Expects(QStringLiteral("video"), QStringLiteral("a file name ending in .mp4, .webm or .mkv"),
                       film.videoPath);
    }
    if (film.resume) {
        return QStringLiteral("--resume: not with --video, which is made in one run (a stopped video is not kept)");
    }
    if (request.filmShard) {
        return QStringLiteral("--video: not with --shard, whose run draws only some of the frames; make the video "
                              "from the frame files once every shard is done (e.g. with ffmpeg)");
    }
    RenderRequest plain = request;
    plain.film.supersample = 1;  // the video has the picture's own size
    const auto [spanX, spanY] = SubPixelSpans(plain);
    const int width = spanX + 1;
    const int height = spanY + 1;
    if (*format != VideoFormat::Mkv && (width % 2 != 0 || height % 2 != 0)) {
        return QStringLiteral("--video: %1 stores yuv420p, whose colour planes have half the width and height: "
                              "the size must be even in both directions, got %2x%3 (use .mkv for any size)")
            .arg(*format == VideoFormat::Mp4 ? QStringLiteral("H.264 (.mp4)") : QStringLiteral("VP9 (.webm)"))
            .arg(width)
            .arg(height);
    }
    return {};
}

// One output of a film, for the message that names a collision.
struct FilmOutput {
    const char* option;
    int frame;  // -1: not a frame's file
    QString name;

    QString Described() const
    {
        return frame < 0 ? QString::fromLatin1(option) : QStringLiteral("%1 of frame %2").arg(QLatin1String(option)).arg(frame);
    }
};

QString CheckFilmNames(const RenderRequest& request)
{
    const FilmRequest& film = request.film;
    std::vector<FilmOutput> outputs;
    for (const auto& [option, pattern] : {std::pair{"--image", request.imagePath}, std::pair{"--counts", request.countsPath}}) {
        if (pattern.isEmpty()) {
            continue;
        }
        const FramePattern frames = *FramePattern::Parse(pattern);
        for (int k = 0; k < film.frames; ++k) {
            outputs.push_back({option, k, frames.Name(k)});
        }
    }
    outputs.push_back({"--manifest", -1, film.manifestPath});
    if (!film.videoPath.isEmpty()) {
        outputs.push_back({"--video", -1, film.videoPath});
    }
    // A film has up to 200002 names: each is looked up once, its folder made canonical once.
    QHash<QByteArray, QByteArray> canonicalFolders;
    // What each name leads to: "i" and the device and inode of an existing file, else "n" and
    // the canonical name it would be created under.
    QHash<QByteArray, std::size_t> seen;
    seen.reserve(static_cast<qsizetype>(outputs.size()));
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const QByteArray name = EncodeArgument(outputs[i].name);
        QByteArray key;
        struct stat entry {};
        if (::stat(name.constData(), &entry) == 0) {
            key = "i" + QByteArray::number(static_cast<qulonglong>(entry.st_dev)) + ':' +
                  QByteArray::number(static_cast<qulonglong>(entry.st_ino));
        } else {
            const QByteArray followed = LinkTarget(name);
            const QByteArray folder = FolderOf(followed);
            auto canonical = canonicalFolders.constFind(folder);
            if (canonical == canonicalFolders.constEnd()) {
                canonical = canonicalFolders.insert(folder, CanonicalFolder(folder));
            }
            key = "n" + *canonical + '/' + followed.mid(followed.lastIndexOf('/') + 1);
        }
        if (const auto at = seen.constFind(key); at != seen.constEnd()) {
            const FilmOutput& first = outputs[*at];
            return QStringLiteral("%1 and %2 name the same file '%3'")
                .arg(first.Described(), outputs[i].Described(), first.name);
        }
        seen.insert(key, i);
    }
    return {};
}

QString CheckFilm(RenderRequest& request)
{
    FilmRequest& film = request.film;
    if (request.readouts) {
        return QStringLiteral("--readouts: not with --frames");
    }
    if (!request.juliaImagePath.isEmpty()) {
        return QStringLiteral("--julia-image: not with --frames");
    }
    for (const auto& [option, name] : {std::pair{QStringLiteral("image"), request.imagePath},
                                      std::pair{QStringLiteral("counts"), request.countsPath}}) {
        if (!name.isEmpty() && !FramePattern::Parse(name)) {
            return Expects(option, FramePatternForm(), name);
        }
        if (name.contains(QLatin1Char('\n'))) {
            return Expects(option, QStringLiteral("a name without a line break (the manifest has a line per frame)"),
                           name);
        }
    }
    if (const QString problem = CheckVideo(request); !problem.isEmpty()) {
        return problem;
    }
    if (film.manifestPath.isEmpty()) {
        film.manifestPath = DefaultManifest(!request.imagePath.isEmpty()    ? request.imagePath
                                            : !request.countsPath.isEmpty() ? request.countsPath
                                                                            : film.videoPath);
    }
    // Names that lead to one file would leave only the last of their outputs: every name the
    // film writes (each frame's picture and counts, the manifest, the video) must be its own.
    return CheckFilmNames(request);
    return {};
}

}  // namespace

QString ReadFilmOptions(const QCommandLineParser& parser, const FilmOptions& o, RenderRequest& request)
{
    FilmRequest& film = request.film;
    if (parser.isSet(o.supersample)) {
        // A picture word: read by the picture words' reader, in its words.
        const auto k = ReadSupersampleWord(parser.value(o.supersample).toStdString());
        if (const auto* problem = std::get_if<std::string>(&k)) {
            return QString::fromStdString(*problem);
        }
        film.supersample = std::get<int>(k);
    }
    if (parser.isSet(o.dpi)) {
        const auto dpi = IntegerIn(parser.value(o.dpi), kMinDpi, kMaxDpi);
        if (!dpi) {
            return Expects(QStringLiteral("dpi"), QStringLiteral("an integer from %1 to %2").arg(kMinDpi).arg(kMaxDpi),
                           parser.value(o.dpi));
        }
        film.dpi = *dpi;
    }
    if (!parser.isSet(o.frames)) {
        for (const QCommandLineOption* option : {&o.zoomFrom, &o.keys, &o.ease, &o.blend, &o.colourStep, &o.limitTo, &o.video, &o.fps, &o.crf, &o.manifest, &o.resume}) {
            if (parser.isSet(*option)) {
                return QStringLiteral("--%1: only with --frames").arg(option->names().first());
            }
        }
        return {};
    }
    const auto frames = IntegerIn(parser.value(o.frames), kMinFrames, kMaxFrames);
    if (!frames) {
        return Expects(QStringLiteral("frames"), QStringLiteral("an integer from %1 to %2").arg(kMinFrames).arg(kMaxFrames),
                       parser.value(o.frames));
    }
    film.frames = *frames;
    if (parser.isSet(o.zoomFrom)) {
        const QString text = parser.value(o.zoomFrom);
        const auto from = ParseDecimal(EncodeArgument(text).toStdString());
        if (!from || !(*from > 0) || *from > kMaxHalf) {
            return Expects(QStringLiteral("zoom-from"),
                           QStringLiteral("a finite decimal number greater than 0 and at most 1e100"), text);
        }
        film.zoomFrom = from;
    }
    if (parser.isSet(o.ease) && !parser.isSet(o.keys)) {
        return QStringLiteral("--ease: only with --keys");
    }
    if (parser.isSet(o.keys)) {
        for (const char* option : {"centre", "half", "half-y", "zoom-from"}) {
            if (parser.isSet(QString::fromLatin1(option))) {
                return QStringLiteral("--keys: not with --%1 (the key views give every frame's view)").arg(QString::fromLatin1(option));
            }
        }
        if (QString problem = ReadKeyViews(parser.value(o.keys), film.keys); !problem.isEmpty()) {
            return problem;
        }
        film.ease = parser.isSet(o.ease);
        film.square = parser.isSet(QStringLiteral("square"));
    }
    if (parser.isSet(o.blend)) {
        const auto k = IntegerIn(parser.value(o.blend), 2, 16);
        if (!k) {
            return Expects(QStringLiteral("blend"), QStringLiteral("an integer from 2 to 16"), parser.value(o.blend));
        }
        // A blended frame is no still: no counts belong to it, and its PNG names no command line
        // that --resume could check it by.
        if (parser.isSet(QStringLiteral("counts"))) {
            return QStringLiteral("--blend: not with --counts (a frame is the mean of several views)");
        }
        if (parser.isSet(o.resume)) {
            return QStringLiteral("--blend: not with --resume (a blended frame names no single view to check it by)");
        }
        film.blend = *k;
    }
    if (parser.isSet(o.colourStep) && ColoursBySamples(request.colouring)) {
        // A gradient's offset moves by a fraction of its cycle.
        const QString text = parser.value(o.colourStep);
        const bool negative = text.startsWith(QLatin1Char('-'));
        const auto step = ParseMicro((negative ? text.mid(1) : text).toStdString());
        if (!step || *step >= kMicro) {
            return Expects(QStringLiteral("colour-step"),
                           QStringLiteral("with --colouring %1 a decimal above -1 and below 1 (the gradient offset's "
                                          "change per frame, in cycles)")
                               .arg(QString::fromUtf8(ColouringName(request.colouring.kind))),
                           text);
        }
        film.offsetStep = negative ? -*step : *step;
    } else if (parser.isSet(o.colourStep)) {
        const auto step = IntegerIn(parser.value(o.colourStep), -998, 998);
        if (!step) {
            return Expects(QStringLiteral("colour-step"), QStringLiteral("an integer from -998 to 998"),
                           parser.value(o.colourStep));
        }
        film.colourStep = *step;
    }
    if (parser.isSet(o.limitTo)) {
        const auto last = IntegerIn(parser.value(o.limitTo), 1, std::numeric_limits<std::int32_t>::max());
        if (!last) {
            return Expects(QStringLiteral("limit-to"), QStringLiteral("an integer from 1 to 2147483647"),
                           parser.value(o.limitTo));
        }
        film.limitTo = static_cast<std::int32_t>(*last);
    }
    if (parser.isSet(o.fps) && !parser.isSet(o.video)) {
        return QStringLiteral("--fps: only with --video");
    }
    if (parser.isSet(o.crf)) {
        const auto format = parser.isSet(o.video) ? VideoFormatOf(parser.value(o.video)) : std::nullopt;
        if (!format) {
            return QStringLiteral("--crf: only with an .mp4 or .webm --video");
        }
        if (*format == VideoFormat::Mkv) {
            return QStringLiteral("--crf: an .mkv video is lossless and takes no quality setting");
        }
        const int most = *format == VideoFormat::Mp4 ? kMaxMp4Crf : kMaxWebmCrf;
        const auto crf = IntegerIn(parser.value(o.crf), 0, most);
        if (!crf) {
            return Expects(QStringLiteral("crf"), QStringLiteral("an integer from 0 to %1").arg(most), parser.value(o.crf));
        }
        film.crf = *crf;
    }
    if (parser.isSet(o.fps)) {
        const auto fps = IntegerIn(parser.value(o.fps), kMinFps, kMaxFps);
        if (!fps) {
            return Expects(QStringLiteral("fps"), QStringLiteral("an integer from %1 to %2").arg(kMinFps).arg(kMaxFps),
                           parser.value(o.fps));
        }
        film.fps = *fps;
    }
    for (const auto& [option, path] : {std::pair{&o.video, &film.videoPath}, std::pair{&o.manifest, &film.manifestPath}}) {
        if (parser.isSet(*option)) {
            *path = parser.value(*option);
            if (path->isEmpty()) {
                return Expects(option->names().first(), QStringLiteral("a file name"), *path);
            }
        }
    }
    // A film's files are files, as its frame names are: "-" would be a file of that name, and
    // --resume reads the manifest back, which standard output cannot give.
    if (film.manifestPath == QLatin1String(kStandardOutputName)) {
        return QStringLiteral("--manifest: expects a file name; standard output ('-') cannot hold a film's "
                              "manifest, which --resume reads back");
    }
    film.resume = parser.isSet(o.resume);
    return {};
}

QString CheckFilmRequest(RenderRequest& request)
{
    if (request.film.dpi && (request.imagePath.isEmpty() || request.imageFormat != PictureFormat::Png)) {
        return QStringLiteral("--dpi: only with a PNG --image (a BMP states no resolution of its own)");
    }
    if (QString problem = CheckSupersample(request); !problem.isEmpty()) {
        return problem;
    }
    if (request.film.frames > 0) {
        if (QString problem = CheckFilm(request); !problem.isEmpty()) {
            return problem;
        }
    }
    if (request.film.frames > 0 || request.film.supersample > 1) {
        return CheckExtents(request);
    }
    return {};
}

}  // namespace vortane
