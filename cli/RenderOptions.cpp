// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "RenderOptions.h"

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QCommandLineParser>
#include <algorithm>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>
#include <variant>

#include "ArgumentText.h"
#include "ArithmeticChoice.h"
#include "BallExtras.h"
#include "BmpWriter.h"
#include "ExplorerState.h"
#include "FilmRun.h"
#include "GradientFile.h"
#include "HeadlessRender.h"
#include "FilmOptions.h"
#include "OutputTargets.h"
#include "PictureCommandText.h"
#include "ProvedEngine.h"
#include "RenderOptionNames.h"

namespace vortane {

namespace {

// The Z plane's own size in the window, the only size at which it has a Julia image.
constexpr int kZPlaneSide = 201;

// Largest magnitude accepted for a centre coordinate, a half-width or a parameter coordinate.
// The extended format reaches about 1e4932, so with every given value at most 1e100 the
// plane points stay within a few times 1e100 and each square the escape loop forms (|z|^2 of a
// start value, of a parameter, or of z^n + c with |z| < 2) stays far below the range: no
// step, coordinate or orbit value can overflow to infinity.
constexpr QLatin1String kMaxPlaneMagnitudeText("1e100");

// The larger of a plane's own spans: its pixel steps are the smaller ones.
std::int32_t WidestSpan(PlaneKind plane)
{
    const auto [x, y] = PixelSpans(plane);
    return std::max(x, y);
}

// The half-extents accepted over `pixels` pixels: "from 6.73e-4930 to 1e100".
QString HalfRangeText(std::int32_t pixels)
{
    // Only the lower end varies with the pixel count, through SmallestHalfExtent. The upper end is
    // always the 1e100 text, so the P and Z ranges in --half's help differ only in their first
    // number.
    return QStringLiteral("from %1 to %2").arg(RoundedUpText(SmallestHalfExtent(pixels)), kMaxPlaneMagnitudeText);
}

// Built afresh on each parse, since the help of --half is filled in at construction. Options given
// a fourth argument (degree, param, limit, channels, colouring, engine, arithmetic) carry a
// default that parser.value returns when they are unset; every other option reads as an empty text
// until given. The film's options live apart in FilmOptions and are added to the same parser.
struct Options {
    QCommandLineOption plane{"plane", "Plane to render: p (Mandelbrot plane) or z (Julia plane). Required.", "p|z"};
    QCommandLineOption degree{"degree", "Degree n of z -> z^n + c, 2 to 6. Default 2.", "N", "2"};
    QCommandLineOption centre{"centre",
                              "Centre of the shown region. Default: the plane's home view "
                              "(P: -0.75,0 at degree 2, 0,0 at degrees 3-6; Z: 0,0). "
                              "Each coordinate at most 1e100 in magnitude.",
                              "X,Y"};
    // The two ranges in this help come from HalfRangeText over each plane's widest span. They
    // describe the plane's own size only, which is why the text adds that a larger --size needs a
    // proportionally larger half-width.
    QCommandLineOption half{"half",
                            QStringLiteral("Half-width (= half-height unless --half-y) in plane units, so that "
                                           "every pixel step is a normal number in the x87 arithmetic: at the plane's "
                                           "own size P %1, Z %2; a larger --size needs a proportionally larger "
                                           "one. The proved arithmetic takes any positive decimal up to 1e100 "
                                           "(see --arithmetic). Default P 1.5, Z 2.")
                                .arg(HalfRangeText(WidestSpan(PlaneKind::P)), HalfRangeText(WidestSpan(PlaneKind::Z))),
                            "H"};
    QCommandLineOption halfY{"half-y",
                             "Half-height in plane units when it differs from the half-width, at most 1e100 "
                             "and, like --half, large enough that every pixel step is a normal number (square "
                             "pixels: --square). Default: the half-width.",
                             "H"};
    // Conflicts with --half-y. ReadViewFrom treats it like --half and drops the file's half-y when
    // either is given.
    QCommandLineOption square{"square",
                              "Square pixels: the half-height is the half-width times (HEIGHT-1)/(WIDTH-1), "
                              "so that a row steps as far as a column. Not with --half-y."};
    // Each side may run from 2 to 65535 here, but ReadOutputs further limits a BMP --image to
    // kMaxBmpSide and ties --julia-image to 201x201.
    QCommandLineOption size{"size",
                            "Picture size in pixels, each side from 2 to 65535: the same region of the plane, "
                            "sampled on WIDTH x HEIGHT pixels with the window's geometry. A BMP image has "
                            "at most 16384 on each side. Default: the plane's own size, P 401x301, Z 201x201.",
                            "WIDTHxHEIGHT"};
    QCommandLineOption param{"param", "Julia parameter c, each coordinate at most 1e100 in magnitude. Default 0,0.",
                             "X,Y", "0,0"};
    QCommandLineOption limit{"limit", "Iteration limit, 1 to 2147483647. Default 100.", "N", "100"};
    // It has no default value. When unset, request.colors stays empty and each consumer falls back
    // to its plane's own offset: StateForRequest to the explorer's, PlaceFromCommandLine to
    // kDefaultPColors or kDefaultZColors.
    QCommandLineOption colors{"colors", "Colour offset, 1 to 1000. Default P 340, Z 270.", "C"};
    QCommandLineOption channels{"channels", "Red, green, blue channel switches, three digits 0 or 1. Default 110.",
                                "RGB", "110"};
    // --dump-values and ReadGradient act only for the colourings that ColoursBySamples accepts,
    // which the --dump-values message names as smooth and distance.
    QCommandLineOption colouring{"colouring",
                                 "How counts become colours: palette (the window's palette, shifted by --colors) "
                                 "or log (bands by the logarithm of the count, 32 steps of a 256-step cycle per "
                                 "doubling, shifted by --colors, so that they do not flatten at high limits; "
                                 "points at the limit are black), smooth (a gradient by the continuous escape "
                                 "value, see --gradient, --density, --gradient-offset, --interior, --shade) or "
                                 "distance (a gradient by the distance estimate in pixels, darkest at the set's "
                                 "edge). Every colour is computed in integers from the exact counts and final "
                                 "orbit values, the same bytes on every machine. The counts are the same "
                                 "whichever. Default palette.",
                                 "palette|log|smooth|distance", "palette"};
    QCommandLineOption gradient{"gradient",
                                "Smooth and distance: a built-in gradient (sky, fire, ice, grey, spectrum, ramp) "
                                "or a gradient file: one stop per line, a position 0 to 1 and a colour #RRGGBB "
                                "(see the README). The name takes letters, digits and . _ - + , : @ % / only. "
                                "Default sky (smooth), ramp (distance).",
                                "NAME|FILE"};
    QCommandLineOption density{"density",
                               "Smooth, linear scale: counts per cycle of the gradient; log scale: doublings of "
                               "the count per cycle; distance: doublings of the distance in pixels over the "
                               "gradient. A decimal above 0, at most 6 digits after the point. Default 20 "
                               "(linear), 1 (log), 8 (distance).",
                               "X"};
    QCommandLineOption densityScale{"density-scale", "Smooth: the scale of --density, linear or log. Default linear.",
                                    "linear|log"};
    QCommandLineOption gradientOffset{"gradient-offset",
                                      "Smooth and distance: shift along the gradient, in cycles, from 0 to below 1. "
                                      "Default 0.",
                                      "X"};
    QCommandLineOption interior{"interior",
                                "Smooth and distance: the colour of points that reached the limit, hexadecimal "
                                "RRGGBB. Default 000000.",
                                "RRGGBB"};
    QCommandLineOption shade{"shade",
                             "Smooth: darken within W pixels of the set by the distance estimate (0: no "
                             "shading). Default 0.",
                             "W"};
    // '-' becomes standard output only for a still; for a film it is left as given, for the film's
    // options to refuse. ReadOutputs forbids --readouts alongside any '-' output.
    QCommandLineOption image{"image",
                             "Write the plane's pixels (P: 401x301, Z: 201x201, or --size) without the marker. "
                             "The format is the name's: .png (PNG) or .bmp (BMP), in any case; any other name "
                             "needs --format. '-' writes to standard output (with --format). A PNG carries the "
                             "picture's command line (see --view-from). Default: not written.",
                             "FILE"};
    QCommandLineOption juliaImage{"julia-image",
                                  "Z plane at its own size only: write the 200x200 Julia image, PNG or BMP as for "
                                  "--image, in the picture's colouring. Default: not written.",
                                  "FILE"};
    // Given without --image or --julia-image it is refused, because counts and sample dumps are
    // raw data. With --join the only format it accepts is png.
    QCommandLineOption format{"format",
                              "The format of pictures whose names do not end in .png or .bmp: png or bmp (a name "
                              "with one of those extensions must agree). Without it such a name is refused, "
                              "except an existing device or FIFO (e.g. /dev/null), which gets BMP as it always "
                              "did; a --join output there gets PNG. Default: by the name.",
                              "png|bmp"};
    // The byte order is fixed as little-endian; EncodeCounts produces exactly this layout on any
    // machine.
    QCommandLineOption counts{"counts",
                              "Write the escape counts as 32-bit signed little-endian integers, row by row "
                              "from the top row, each row from the left. Default: not written.",
                              "FILE"};
    // ReadOutputs refuses it for colourings other than smooth and distance, with --frames and with
    // --supersample.
    QCommandLineOption dumpValues{"dump-values",
                                  "Smooth and distance: write every pixel's colour sample, 20 bytes little-endian "
                                  "each: the count (32-bit signed), the smooth value and the distance estimate in "
                                  "pixels (64-bit signed, fixed point with 32 fraction bits), row by row from the "
                                  "top row, each row from the left. Not with --frames or --supersample. Default: "
                                  "not written.",
                                  "FILE"};
    QCommandLineOption readouts{"readouts",
                                "Print the plane's read-outs, one per line, as the window writes them. "
                                "Default: off."};
    QCommandLineOption progress{"progress",
                                "Show the progress line (share of columns done, elapsed time, estimate, then the "
                                "writing of the files until they are complete) on standard error even when it is "
                                "not a terminal. Default: only on a terminal."};
    // Setting both --progress and --quiet is refused, in ReadProgress for a render and in ReadJoin
    // for a join.
    QCommandLineOption quiet{"quiet", "Never show the progress line."};
    // ReadRows checks it against the picture's height, so a row past the last one is refused
    // rather than clipped.
    QCommandLineOption rows{"rows",
                            "Draw only rows FIRST to LAST (0 is the top row) of the picture --size describes, "
                            "pixel for pixel as the whole picture has them, and write a picture (and counts) "
                            "of just those rows. A PNG part records the picture and its rows for --join.",
                            "FIRST:LAST"};
    // For a still, ReadRows turns K/M into a row range through ShardRows, so the rest of the
    // program sees only --rows; for a film it becomes request.filmShard. By the help, 10 frames
    // with --shard 1/3 draws frames 1, 4 and 7.
    QCommandLineOption shard{"shard",
                             "Draw only part K (0 to M-1) of M, so that M runs (one per machine) together "
                             "draw the whole: of a picture, the K-th of M blocks of consecutive rows of equal "
                             "height, as --rows would; of a film (--frames), the frames K, K+M, K+2M, ..., "
                             "with the same names and the same manifest as one run writes (not with --video).",
                             "K/M"};
    // Handled wholly by ReadJoin, before any picture option is read. Every other option name is
    // refused, and the parts come from the positional arguments.
    QCommandLineOption join{"join",
                            "Stack PNG parts written with --rows or --shard (given as the remaining "
                            "arguments, in any order) into the whole picture OUT, row by row in little "
                            "memory. The parts must be of one picture and together hold every row exactly "
                            "once. The output is a PNG (.png, or any name with --format png; '-' is "
                            "standard output). No other option is taken but --format, --progress and --quiet.",
                            "OUT"};
    // ReadViewFrom expands it into ordinary options, put ahead of the command line's own, and the
    // whole is parsed again. Any file option that the command line also sets is dropped from the
    // file's list.
    QCommandLineOption viewFrom{"view-from",
                                "Take the picture's options (plane, degree, centre, half-widths, size, parameter, "
                                "limit, colours, channels, supersampling) from the command line that vortane-render "
                                "wrote into the PNG FILE; each option given here overrides the file's (--half or "
                                "--square also replaces its half-height). Nothing else is taken from the file.",
                                "FILE"};
    QCommandLineOption engine{"engine", "Escape-count engine: reference or fast. Default fast.", "reference|fast",
                              "fast"};
    // Defaults to auto. The actual arithmetic is settled by ChooseArithmetic, only after every
    // other reader has run without a problem.
    QCommandLineOption arithmetic{
        "arithmetic",
        "The arithmetic of the escape counts: x87 (80-bit extended values, the window's; refused with the reason "
        "where it cannot resolve the view's pixel grid, i.e. neighbouring pixels would share a plane point), "
        "proved (every pixel's exact point from the decimals as given, at any depth, each count proved; not with "
        "--readouts or --julia-image) or auto (x87 wherever it resolves the grid, proved below: with "
        "--supersample the sub-pixels' grid, in a film each frame's own). --centre, --half, --half-y and --param take any number of digits (at most 10000 each, "
        "within 1e-10000 to 1e10000), and a proved picture's command line keeps every one. "
        "The progress line and a PNG's command line name the arithmetic (a PNG only when proved). Default auto.",
        "x87|proved|auto", "auto"};
};

// An option's error: "--limit: expects an integer from 1 to 2147483647, got 'x'".
QString Problem(const QString& option, const QString& accepts, const QString& given)
{
    return QStringLiteral("--%1: expects %2, got '%3'").arg(option, accepts, given);
}

// Keeps the first problem only, because Fail ignores later messages, so the error reported is the
// earliest in ParseArguments' reading order. Readers keep going after a failure and must cope with
// values an earlier reader left unset.
struct Reader {
    const QCommandLineParser& parser;
    QString error;

    bool Failed() const { return !error.isEmpty(); }

    // An empty message changes nothing, so callers may pass a checker's result unconditionally:
    // picture.Problem() and ChooseArithmetic both yield an empty text when all is well.
    void Fail(const QString& message)
    {
        if (error.isEmpty()) {
            error = message;
        }
    }

    // An unset option gives an empty text, meaning no such output. A set option with an empty
    // value, such as --image=, is a problem instead and is reported as expecting a file name.
    QString Path(const QCommandLineOption& option)
    {
        const QString text = parser.value(option);
        if (parser.isSet(option) && text.isEmpty()) {
            Fail(Problem(option.names().first(), QStringLiteral("a file name"), text));
        }
        return text;
    }
};

// The option's default is "fast", so an unset --engine selects Fast; any other text fails, and the
// message names both accepted values.
void ReadEngine(Reader& in, const Options& o, RenderRequest& request)
{
    const QString engine = in.parser.value(o.engine);
    if (engine == QLatin1String("reference")) {
        request.engine = EngineChoice::Reference;
    } else if (engine == QLatin1String("fast")) {
        request.engine = EngineChoice::Fast;
    } else {
        in.Fail(Problem(QStringLiteral("engine"), QStringLiteral("reference or fast"), engine));
    }
}

// With neither switch set, request.progress keeps the value RenderRequest starts with; ReadJoin
// instead sets Terminal explicitly.
void ReadProgress(Reader& in, const Options& o, RenderRequest& request)
{
    if (in.parser.isSet(o.progress) && in.parser.isSet(o.quiet)) {
        in.Fail(QStringLiteral("--progress and --quiet: give at most one of them"));
    } else if (in.parser.isSet(o.progress)) {
        request.progress = ProgressChoice::Always;
    } else if (in.parser.isSet(o.quiet)) {
        request.progress = ProgressChoice::Never;
    }
}

// The --format value, if given; a bad one fails the reader.
std::optional<PictureFormat> GivenFormat(Reader& in, const Options& o)
{
    // Returns empty both when --format is unset and when its value is not a known format; the two
    // cases differ only in whether the reader has failed.
    if (!in.parser.isSet(o.format)) {
        return std::nullopt;
    }
    const auto format = FormatNamed(in.parser.value(o.format));
    if (!format) {
        in.Fail(Problem(QStringLiteral("format"), QStringLiteral("png or bmp"), in.parser.value(o.format)));
    }
    return format;
}

// The format of a picture option's file; "-" then becomes standard output's file (a film's
// frame names are patterns, which "-" is not: that is refused with the film's options).
void ReadPictureName(Reader& in, const QString& option, QString& path, PictureFormat& format,
                     std::optional<PictureFormat> given, bool film)
{
    // An output that was not requested keeps its format field as it was. Otherwise ChooseFormat
    // decides from the name and any --format, with BMP as the fallback, which fits the help's rule
    // for devices and FIFOs.
    if (path.isEmpty()) {
        return;
    }
    const FormatChoice choice = ChooseFormat(option, path, given, PictureFormat::Bmp);
    if (!choice.format) {
        in.Fail(choice.problem);
        return;
    }
    format = *choice.format;
    // Rewritten only for a still, because a film needs the name as a frame pattern, so there '-'
    // stays as given for the film's checks.
    if (path == QLatin1String(kStandardOutputName) && !film) {
        path = QString::fromLatin1(kStandardOutputPath);
    }
}

// Order matters here. The names are taken raw, and the standard-output test runs on them before
// any '-' is rewritten, since afterwards they no longer equal '-'. The film's frames and
// supersampling must already be in the request from ReadFilmOptions.
void ReadOutputs(Reader& in, const Options& o, RenderRequest& request)
{
    request.imagePath = in.Path(o.image);
    request.juliaImagePath = in.Path(o.juliaImage);
    request.countsPath = in.Path(o.counts);
    request.dumpPath = in.Path(o.dumpValues);
    request.readouts = in.parser.isSet(o.readouts);
    const bool toStandardOutput = request.imagePath == QLatin1String(kStandardOutputName) ||
                                  request.juliaImagePath == QLatin1String(kStandardOutputName) ||
                                  request.countsPath == QLatin1String(kStandardOutputName) ||
                                  request.dumpPath == QLatin1String(kStandardOutputName);
    const auto given = GivenFormat(in, o);
    // True once --frames has given a frame count, which ReadFilmOptions has already read.
    const bool film = request.film.frames > 0;
    // "-" is standard output for the counts as for a picture (raw data needs no format); a
    // film's counts names are patterns, which "-" is not: that is refused with the film's options.
    if (request.countsPath == QLatin1String(kStandardOutputName) && !film) {
        request.countsPath = QString::fromLatin1(kStandardOutputPath);
    }
    // The dump also accepts '-', but only once the colouring has been checked and film and
    // supersampling have been ruled out.
    if (!request.dumpPath.isEmpty()) {
        if (!ColoursBySamples(request.colouring)) {
            in.Fail(QStringLiteral("--dump-values: only with --colouring smooth or distance (the other colourings "
                                   "colour the counts alone: see --counts)"));
        } else if (film || request.film.supersample > 1) {
            in.Fail(QStringLiteral("--dump-values: not with --frames or --supersample (it holds one plain picture's "
                                   "pixels)"));
        } else if (request.dumpPath == QLatin1String(kStandardOutputName)) {
            request.dumpPath = QString::fromLatin1(kStandardOutputPath);
        }
    }
    ReadPictureName(in, QStringLiteral("image"), request.imagePath, request.imageFormat, given, film);
    ReadPictureName(in, QStringLiteral("julia-image"), request.juliaImagePath, request.juliaImageFormat, given, film);
    // A --format that no picture uses is refused even when it names a valid format.
    if (given && request.imagePath.isEmpty() && request.juliaImagePath.isEmpty()) {
        in.Fail(QStringLiteral("--format: only with --image or --julia-image (--counts is raw data)"));
    }
    // The read-outs also go to standard output, so any '-' output, detected before the rewriting,
    // rules them out.
    if (toStandardOutput && request.readouts) {
        in.Fail(QStringLiteral("--readouts: not with a picture or counts written to standard output ('-'), which "
                               "the read-outs would break"));
    }
    if (!request.juliaImagePath.isEmpty() && request.plane == PlaneKind::P) {
        in.Fail(QStringLiteral("--julia-image: only with --plane z"));
    }
    // The Julia image is the window's 200 x 200 copy of the Z plane at its own size.
    if (!request.juliaImagePath.isEmpty() && request.width && (*request.width != kZPlaneSide || *request.height != kZPlaneSide)) {
        // This is checked only when --size is given; without it the Z plane keeps its own 201x201
        // size.
        in.Fail(QStringLiteral("--julia-image: only at the Z plane's own size 201x201"));
    }
    // A BMP is assembled in memory (its rows run from the bottom up) and its sizes are 32-bit.
    if (!request.imagePath.isEmpty() && request.imageFormat == PictureFormat::Bmp && request.width &&
        (*request.width > kMaxBmpSide || *request.height > kMaxBmpSide)) {
        // Also checked only when --size is given; without it the plane's own size is used.
        in.Fail(QStringLiteral("--image: a BMP picture has at most %1 pixels on each side; write a PNG (.png)")
                    .arg(kMaxBmpSide));
    }
    // A --video name counts as an output, so a film may write nothing but its video.
    if (request.imagePath.isEmpty() && request.juliaImagePath.isEmpty() && request.countsPath.isEmpty() &&
        request.dumpPath.isEmpty() && !request.readouts && request.film.videoPath.isEmpty()) {
        in.Fail(QStringLiteral("no output requested: give --image, --julia-image, --counts, --dump-values, --readouts "
                               "or --video"));
    }
    // Two outputs into one file would leave only the last of them, also where two different
    // names (a link, another folder on the way) lead to that file.
    const QStringList paths{request.imagePath, request.juliaImagePath, request.countsPath, request.dumpPath};
    // Each of the four names is compared with every later one, six pairs in all. Empty names are
    // skipped, and only the first clash is reported through Fail.
    for (int i = 0; i < paths.size(); ++i) {
        for (int j = i + 1; j < paths.size(); ++j) {
            if (!paths[i].isEmpty() && !paths[j].isEmpty() &&
                NameTheSameFile(EncodeArgument(paths[i]), EncodeArgument(paths[j]))) {
                in.Fail(QStringLiteral("'%1' and '%2' name the same file").arg(paths[i], paths[j]));
            }
        }
    }
}

// The gradient of a smooth or distance colouring, read once here: a built-in one or the file
// --gradient names (refused with the file reader's message). Both arithmetics draw these
// colourings; the proved one takes the final orbit values from its exact orbits.
void ReadGradient(Reader& in, RenderRequest& request)
{
    // Only smooth and distance colourings use a gradient; for the others, request.gradient is left
    // as it was.
    if (!ColoursBySamples(request.colouring)) {
        return;
    }
    // The distance estimate's pixel step is rounded to the 80-bit format: every view drawn
    // proved must have a step within its range.
    const auto tooFine = [](const PictureDescription& view) {
        // Only views drawn with the proved arithmetic are tested here.
        return view.arithmetic == Arithmetic::Proved &&
               deep::ExactGeometry(DeepViewOf(view)).StepLog2() < deep::kMinDistanceStepLog2;
    };
    // Derivative extras are the distance estimate's. A film tests every frame's view through
    // AnyFilmView, so a single frame that is too deep refuses the whole film. A still is tested
    // only when its arithmetic is Proved, which ChooseArithmetic has settled by the time this
    // runs.
    if (ExtrasFor(request.colouring) == ExtrasKind::Derivative &&
        (request.film.frames > 0 ? AnyFilmView(request, tooFine)
                                 : request.arithmetic == Arithmetic::Proved && tooFine(DescribePicture(request)))) {
        in.Fail(QStringLiteral("--colouring %1: the distance estimate needs a pixel step of at least 1e-4898, the "
                               "finest the 80-bit format holds; draw this view with --colouring smooth")
                    .arg(QString::fromUtf8(ColouringName(request.colouring.kind))));
        return;
    }
    // GradientName picks either the built-in default or the --gradient text. A failed read becomes
    // a --gradient problem that carries the reader's own message.
    GradientRead read = FindGradient(GradientName(request.colouring));
    if (!read.gradient) {
        in.Fail(QStringLiteral("--gradient: %1").arg(QString::fromStdString(read.error)));
        return;
    }
    request.gradient = std::move(read.gradient);
}

// A non-negative decimal integer of at most 5 digits, as --rows and --shard take them.
std::optional<int> SmallNumber(const QString& text)
{
    // Only ASCII digits pass, because QChar::isDigit alone would also accept digits of other
    // scripts. Five digits keep the value below 100000, well within int. "007" gives 7, while "",
    // "+3" and "-1" give nothing.
    const bool digits = !text.isEmpty() && text.size() <= 5 &&
                        std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
    return digits ? std::optional(text.toInt()) : std::nullopt;
}

void ReadRows(Reader& in, const Options& o, RenderRequest& request)
{
    if (in.parser.isSet(o.rows) && in.parser.isSet(o.shard)) {
        in.Fail(QStringLiteral("--rows and --shard: give at most one of them"));
        return;
    }
    // The height comes from the picture words already read, either --size or the plane's own size.
    const int height = PictureHeight(request);
    if (in.parser.isSet(o.rows)) {
        const QString text = in.parser.value(o.rows);
        const QStringList ends = text.split(QLatin1Char(':'));
        // Anything other than exactly one colon, or an end that is not a small number, becomes -1
        // and fails below. For a height of 301, "0:300" is accepted and "10:301" is not.
        const int first = ends.size() == 2 ? SmallNumber(ends[0]).value_or(-1) : -1;
        const int last = ends.size() == 2 ? SmallNumber(ends[1]).value_or(-1) : -1;
        if (first < 0 || last < first || last >= height) {
            in.Fail(Problem(QStringLiteral("rows"),
                            QStringLiteral("FIRST:LAST with 0 <= FIRST <= LAST <= %1 (the picture's last row)")
                                .arg(height - 1),
                            text));
            return;
        }
        request.rows = RenderRequest::RowRange{first, last};
    }
    if (in.parser.isSet(o.shard)) {
        // A picture is shared out by blocks of rows; a film by its frames, every M-th from
        // frame K (see the option's help).
        const bool film = request.film.frames > 0;
        // The upper bound on M is the number of frames or rows, so every part holds at least one:
        // a 5-frame film can be shared among at most 5 runs.
        const int units = film ? request.film.frames : height;
        const QString text = in.parser.value(o.shard);
        const QStringList parts = text.split(QLatin1Char('/'));
        const int shard = parts.size() == 2 ? SmallNumber(parts[0]).value_or(-1) : -1;
        const int shards = parts.size() == 2 ? SmallNumber(parts[1]).value_or(-1) : -1;
        if (shard < 0 || shards < 1 || shard >= shards || shards > units) {
            in.Fail(Problem(QStringLiteral("shard"),
                            QStringLiteral("K/M with 0 <= K < M <= %1 (the %2)")
                                .arg(units)
                                .arg(film ? QStringLiteral("film's frames") : QStringLiteral("picture's rows")),
                            text));
            return;
        }
        if (film) {
            request.filmShard = RenderRequest::Shard{shard, shards};
        } else {
            // A still's shard becomes an ordinary row range, so later code sees it exactly as it
            // would see --rows.
            request.rows = ShardRows(height, shard, shards);
        }
    }
    // This runs after both forms have set request.rows, so it covers --rows and a still's --shard
    // alike.
    if (request.rows && !request.juliaImagePath.isEmpty()) {
        in.Fail(QStringLiteral("--julia-image: not with --rows or --shard (it needs the whole Z plane)"));
    }
}

// --join OUT PART...: the output, at least one part, and at most the progress options.
ParsedCommandLine ReadJoin(const QCommandLineParser& parser, const Options& o)
{
    ParsedCommandLine result;
    // optionNames lists the names as typed, so each one is checked against every alias of the four
    // options a join accepts; the first other option found is named in the problem.
    for (const QString& name : parser.optionNames()) {
        if (!o.join.names().contains(name) && !o.progress.names().contains(name) && !o.quiet.names().contains(name) &&
            !o.format.names().contains(name)) {
            result.text = QStringLiteral("--join: takes no --%1").arg(name);
            return result;
        }
    }
    RenderRequest request;
    request.joinPath = parser.value(o.join);
    // The parts are the positional arguments, which ParseArguments refuses in every mode except
    // this one.
    request.joinParts = parser.positionalArguments();
    if (request.joinPath.isEmpty()) {
        result.text = Problem(QStringLiteral("join"), QStringLiteral("a file name"), request.joinPath);
        return result;
    }
    if (request.joinParts.isEmpty()) {
        result.text = QStringLiteral("--join: give the parts' file names after the output's");
        return result;
    }
    // The parts are PNG files and so is the whole picture: a device gets PNG as it always did.
    std::optional<PictureFormat> given;
    if (parser.isSet(o.format)) {
        given = FormatNamed(parser.value(o.format));
        if (!given) {
            result.text = Problem(QStringLiteral("format"), QStringLiteral("png or bmp"), parser.value(o.format));
            return result;
        }
    }
    // PNG is the fallback here, so a device or FIFO output gets PNG, whereas picture outputs fall
    // back to BMP.
    const FormatChoice choice = ChooseFormat(QStringLiteral("join"), request.joinPath, given, PictureFormat::Png);
    if (!choice.format) {
        result.text = choice.problem;
        return result;
    }
    // An explicit --format bmp, or a .bmp name, is refused; it does not change the join's format.
    if (*choice.format != PictureFormat::Png) {
        result.text = QStringLiteral("--join: the whole picture is written as PNG, as its parts are");
        return result;
    }
    if (request.joinPath == QLatin1String(kStandardOutputName)) {
        request.joinPath = QString::fromLatin1(kStandardOutputPath);
    }
    if (parser.isSet(o.progress) && parser.isSet(o.quiet)) {
        result.text = QStringLiteral("--progress and --quiet: give at most one of them");
        return result;
    }
    // Because the join builds its own RenderRequest, it sets Terminal explicitly when neither
    // switch is given.
    request.progress = parser.isSet(o.progress) ? ProgressChoice::Always
                       : parser.isSet(o.quiet)  ? ProgressChoice::Never
                                                : ProgressChoice::Terminal;
    // The comparison goes through NameTheSameFile, so a link or another path to a part also
    // counts. It runs after '-' has been rewritten to the standard output path.
    for (const QString& part : request.joinParts) {
        if (NameTheSameFile(EncodeArgument(part), EncodeArgument(request.joinPath))) {
            result.text = QStringLiteral("--join: the output '%1' is also a part").arg(request.joinPath);
            return result;
        }
    }
    result.request = request;
    return result;
}

// An option given more than once would silently take the last value: the first repeated
// option, if any.
std::optional<QString> RepeatedOption(const QCommandLineParser& parser)
{
    // optionNames lists an option once for each time it appears, so a name found again later in
    // the list was given twice: --limit 5 --limit 6 yields "limit". Only the first repeated name
    // is returned.
    const QStringList names = parser.optionNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names.indexOf(names[i], i + 1) >= 0) {
            return names[i];
        }
    }
    return std::nullopt;
}

}  // namespace

// Visible outside the anonymous namespace; HalfRangeText uses it for the lower bounds in --half's
// help.
QString RoundedUpText(Real value)
{
    return QString::fromStdString(RoundedUpDecimal(value));
}

namespace {

// Declared ahead because ReadViewFrom calls it, and it calls ReadViewFrom.
ParsedCommandLine ParseArguments(const QStringList& arguments, bool viewTaken);

// --view-from FILE: the file's options that the command line does not give, put before the
// command line's own arguments, and the whole read again.
ParsedCommandLine ReadViewFrom(const QCommandLineParser& parser, const Options& o, const QStringList& arguments)
{
    // The merged list keeps the program name first, then the file's options as --name=value, then
    // the command line's own arguments. A file option is dropped when the command line sets it,
    // and the file's half-y is also dropped when --half or --square is given, since those define
    // the half-height anew.
    ParsedCommandLine result;
    const QString file = parser.value(o.viewFrom);
    const auto fail = [&](const QString& problem) {
        result.text = QStringLiteral("--view-from: '%1': %2").arg(file, problem);
        return result;
    };
    const auto options = ReadPictureOptions(file);
    if (const auto* problem = std::get_if<QString>(&options)) {
        return fail(*problem);
    }
    QStringList merged{arguments.first()};
    const bool ownHalf = parser.isSet(o.half) || parser.isSet(o.square);
    for (const auto& [name, value] : std::get<QList<PictureOption>>(options)) {
        if (parser.isSet(name) || (name == QLatin1String("half-y") && ownHalf)) {
            continue;
        }
        merged << QStringLiteral("--%1=%2").arg(name, value);
    }
    merged << arguments.mid(1);
    // Parsed with viewTaken true, so the --view-from that is still among the arguments is not
    // expanded a second time.
    ParsedCommandLine parsed = ParseArguments(merged, true);
    if (!parsed.request && !parsed.helpRequested && !parsed.versionRequested) {
        // A problem the command line has without the file's options is its own; any other
        // comes from the file's values, and the message names the file they came from.
        if (ParseArguments(arguments, true).text != parsed.text) {
            // The command line alone gave a different message, so this problem comes from the
            // file's values and is reported as the file's.
            return fail(QStringLiteral("its command line is refused: %1").arg(parsed.text));
        }
    }
    return parsed;
}

}  // namespace

// The public entry point; viewTaken false lets a --view-from be expanded once.
ParsedCommandLine ParseCommandLine(const QStringList& arguments)
{
    return ParseArguments(arguments, false);
}

namespace {

// The steps run in a fixed order, and each can stop the parse: Qt's parse, help, version, repeated
// options, --join, --view-from, stray arguments, then the readers. The readers run in an order
// where each finds what it needs already in the request.
ParsedCommandLine ParseArguments(const QStringList& arguments, bool viewTaken)
{
    const Options o;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Renders one plane of the z -> z^n + c explorer without a window, pixel for pixel as the "
        "window draws it; Edit > Copy in the window puts the command lines of both planes on the "
        "clipboard.\n"
        "Exit status: 0 done; 1 an output file could not be written, or ffmpeg failed to make "
        "the video; 2 bad input, a --size whose memory cannot be had, or --video without the "
        "ffmpeg program (nothing is computed or written). Ctrl+C stops a render at once and "
        "leaves no output or temporary file (in a film the frames already written stay); the "
        "program then ends by the signal, which a shell reports as exit status 130."));
    // Our own help option rather than Qt's: Qt's also adds --help-all, which would list Qt's
    // own options, and the renderer takes none of them (it makes no application object).
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Print this help, then exit.")};
    // Help is checked before version and before any other problem, so --help wins even on a
    // command line that would otherwise be refused, as long as Qt's parse succeeds.
    parser.addOption(help);
    const QCommandLineOption version{QStringLiteral("version"),
                                     QStringLiteral("Print the program's name and version, then exit.")};
    parser.addOption(version);
    parser.addOptions({o.plane, o.degree, o.centre, o.half, o.halfY, o.size, o.param, o.limit, o.colors, o.channels, o.colouring,
                       o.gradient, o.density, o.densityScale, o.gradientOffset, o.interior, o.shade,
                       o.image, o.juliaImage, o.format, o.counts, o.dumpValues, o.readouts, o.progress, o.quiet, o.engine, o.arithmetic,
                       o.rows, o.shard, o.join, o.square, o.viewFrom});
    const FilmOptions film;
    parser.addOptions(film.All());

    ParsedCommandLine result;
    // Unknown options and a missing option value fail here, with Qt's own message.
    if (!parser.parse(arguments)) {
        result.text = parser.errorText();
        return result;
    }
    if (parser.isSet(help)) {
        result.helpRequested = true;
        // The help names the program from the application object's arguments; without one the
        // caller makes it and reads the command line again.
        if (QCoreApplication::instance() != nullptr) {
            // Without an application object the text stays empty, and only helpRequested reports
            // the request.
            result.text = parser.helpText();
        }
        return result;
    }
    if (parser.isSet(version)) {
        result.versionRequested = true;
        // The version text is joined at compile time from the VORTANE_VERSION macro.
        result.text = QStringLiteral("vortane-render " VORTANE_VERSION "\n");
        return result;
    }
    if (const auto repeated = RepeatedOption(parser)) {
        result.text = QStringLiteral("--%1: given more than once").arg(*repeated);
        return result;
    }
    // Checked before the stray-argument test below, because the join's parts are positional
    // arguments.
    if (parser.isSet(o.join)) {
        return ReadJoin(parser, o);
    }
    // On the re-parse that ReadViewFrom starts, viewTaken is true and the file's options are
    // already merged in, so this branch is skipped.
    if (parser.isSet(o.viewFrom) && !viewTaken) {
        return ReadViewFrom(parser, o, arguments);
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.text = QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
        return result;
    }

    RenderRequest request;
    Reader in{parser, {}};
    // The picture words are read by the picture description's reader, in its order, with
    // the progress options between the size and the view as they always were.
    PictureWordTexts texts = PictureTextsOf(parser);
    // With no arithmetic text, auto is used, as the option's help gives.
    texts.arithmetic = texts.arithmetic.value_or("auto");
    PictureWordsReader picture(texts);
    // The size is read first, since the view and the later row and output checks depend on the
    // picture's dimensions. Its problem is recorded before the progress switches are read, so a
    // size problem outranks a progress one.
    picture.ReadSize();
    in.Fail(QString::fromStdString(picture.Problem()));
    ReadProgress(in, o, request);
    picture.ReadView();
    picture.ReadColouring();
    in.Fail(QString::fromStdString(picture.Problem()));
    // Copies the picture reader's values into the request's PictureWordValues part and leaves the
    // request's other fields as they are.
    static_cast<PictureWordValues&>(request) = picture.Values();
    ReadEngine(in, o, request);
    // The film options come before the outputs and rows, which read request.film's frames,
    // supersampling and video name.
    if (const QString problem = ReadFilmOptions(parser, film, request); !problem.isEmpty()) {
        in.Fail(problem);
    }
    ReadOutputs(in, o, request);
    ReadRows(in, o, request);
    // ChooseArithmetic runs only on a clean request, since it works on the values read so far.
    if (!in.Failed()) {
        in.Fail(QString::fromStdString(ChooseArithmetic(texts, picture.Values(), request)));
    }
    // --shard on a film sets filmShard rather than rows, so a row range here together with frames
    // can only have come from --rows.
    if (!in.Failed() && request.rows && request.film.frames > 0) {
        // A part is a band of one still's rows (a supersampled still's too); a film's frames
        // are drawn whole, and a film is shared out by its frames instead.
        in.Fail(QStringLiteral("--rows and --shard take parts of one still; --rows cannot be combined "
                               "with --frames (--shard shares out a film's frames)"));
    }
    // CheckFilmRequest needs the outputs, sizes and arithmetic all settled, so it comes after
    // every reader.
    if (!in.Failed()) {
        in.Fail(CheckFilmRequest(request));
    }
    // Runs last, because its depth test needs the settled arithmetic and, for a film, every
    // frame's view.
    if (!in.Failed()) {
        ReadGradient(in, request);
    }
    if (in.Failed()) {
        result.text = in.error;
        return result;
    }
    result.request = request;
    return result;
}

}  // namespace

}  // namespace vortane
