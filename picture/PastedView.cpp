// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PastedView.h"

#include <QCommandLineParser>
#include <QStringList>
#include <variant>

#include "PictureCommandText.h"
#include "ArithmeticChoice.h"
#include "PictureWordsReader.h"
#include "ProvedNavigation.h"
#include "RenderOptionNames.h"
#include "ShellWords.h"
#include "ViewGeometry.h"

namespace vortane {

namespace {

// The longest text read as a command line; a paste longer than this is not one.
constexpr qsizetype kMaxPasteLength = 64 * 1024;

QString LastLine(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString trimmed = line->trimmed();
        if (!trimmed.isEmpty()) {
            return trimmed;
        }
    }
    return {};
}

// The picture words as the renderer reads them (auto where the line gives no --arithmetic): the
// reader's first problem, then that of the given decimals read exactly (unless the line asks for
// x87), then a half-extent the 80-bit values cannot take, which the window cannot show.
std::variant<PictureWordValues, std::string> ReadWindowWords(PictureWordTexts texts)
{
    const bool x87 = texts.arithmetic == std::string("x87");
    texts.arithmetic = texts.arithmetic.value_or("auto");
    auto read = ReadAllPictureWords(texts);
    const auto* values = std::get_if<PictureWordValues>(&read);
    if (values == nullptr) {
        return read;
    }
    if (const std::string problem = x87 ? std::string() : ExactTextsProblem(texts); !problem.empty()) {
        return problem;
    }
    if (!values->x87Problem.empty()) {
        return values->x87Problem;
    }
    return read;
}

// Picture words as `--view-from FILE` adds them: the file's options that the line does not
// give (its half-height not where the line gives --half or --square), read again with the
// line's own; a problem that comes from the file's values names the file.
std::variant<PictureWordValues, QString> ReadWithViewFrom(const QCommandLineParser& parser,
                                                          const PictureWordTexts& own, PictureWordTexts& read)
{
    const QString file = parser.value(QStringLiteral("view-from"));
    const auto fail = [&](const QString& problem) -> std::variant<PictureWordValues, QString> {
        return QStringLiteral("--view-from: '%1': %2").arg(file, problem);
    };
    const auto options = ReadPictureOptions(file);
    if (const auto* problem = std::get_if<QString>(&options)) {
        return fail(*problem);
    }
    if (!parser.positionalArguments().isEmpty()) {
        return QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
    }
    PictureWordTexts merged = own;
    const bool ownHalf = own.half || own.square;
    for (const auto& [name, value] : std::get<QList<PictureOption>>(options)) {
        // The file's half-height gives way to the line's half-width or square pixels.
        if (name == QLatin1String("half-y") && ownHalf) {
            continue;
        }
        std::optional<std::string>* slot = PictureWordText(merged, name.toStdString());
        if (slot != nullptr && !*slot) {
            *slot = value.toStdString();
        }
    }
    read = merged;
    auto values = ReadWindowWords(merged);
    if (const auto* problem = std::get_if<std::string>(&values)) {
        const auto alone = ReadWindowWords(own);
        const auto* ownProblem = std::get_if<std::string>(&alone);
        if (ownProblem == nullptr || *ownProblem != *problem) {
            return fail(QStringLiteral("its command line is refused: %1").arg(QString::fromStdString(*problem)));
        }
        return QString::fromStdString(*problem);
    }
    return std::get<PictureWordValues>(values);
}

// The picture words of a vortane-render command line (the program name first), split into
// options by the renderer's own option names with Qt's parser as the renderer splits them,
// and read by the picture description's reader: the renderer's messages for what it refuses.
// Outputs, the engine, parts and films draw nothing in the window: their values are not read.
std::variant<PictureWordValues, QString> ReadPastedWords(const QStringList& words, PictureWordTexts& read)
{
    QCommandLineParser parser;
    parser.addOptions(RenderOptionsByName());
    if (!parser.parse(words)) {
        return parser.errorText();
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))) {
        return QStringLiteral("The pasted command line asks for help or the version, not a view.");
    }
    const QStringList names = parser.optionNames();
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.indexOf(names[i], i + 1) >= 0) {
            return QStringLiteral("--%1: given more than once").arg(names[i]);
        }
    }
    if (parser.isSet(QStringLiteral("join"))) {
        for (const QString& name : names) {
            if (name != QLatin1String("join") && name != QLatin1String("progress") && name != QLatin1String("quiet") &&
                name != QLatin1String("format")) {
                return QStringLiteral("--join: takes no --%1").arg(name);
            }
        }
        return QStringLiteral("The pasted command line joins parts; it shows no view.");
    }
    const PictureWordTexts texts = PictureTextsOf(parser);
    read = texts;
    if (parser.isSet(QStringLiteral("view-from"))) {
        return ReadWithViewFrom(parser, texts, read);
    }
    if (!parser.positionalArguments().isEmpty()) {
        return QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
    }
    auto values = ReadWindowWords(texts);
    if (const auto* problem = std::get_if<std::string>(&values)) {
        return QString::fromStdString(*problem);
    }
    return std::get<PictureWordValues>(values);
}

}  // namespace

PastedPlace PlaceFromCommandLine(const QString& text, int width, int height)
{
    PastedPlace result;
    if (text.size() > kMaxPasteLength) {
        result.problem = QStringLiteral("The pasted text is too long to be a command line.");
        return result;
    }
    const auto split = SplitShellWords(LastLine(text));
    if (!split) {
        result.problem = QStringLiteral("The pasted command line has an unterminated quote.");
        return result;
    }
    QStringList words = *split;
    if (words.isEmpty()) {
        result.problem = QStringLiteral("The pasted text holds no command line.");
        return result;
    }
    if (words.first().startsWith(QLatin1Char('-'))) {
        words.prepend(QStringLiteral("vortane-render"));
    }
    PictureWordTexts texts;
    const auto read = ReadPastedWords(words, texts);
    if (const auto* problem = std::get_if<QString>(&read)) {
        result.problem = *problem;
        return result;
    }
    const PictureWordValues& request = std::get<PictureWordValues>(read);
    ExplorePlace place;
    place.plane = request.plane;
    place.degree = request.degree;
    place = HomePlace(place, width, height);
    const bool p = request.plane == PlaneKind::P;
    if (request.half) {
        place.half = *request.half;
    }
    if (request.centre) {
        place.xc = request.centre->X;
        place.yc = request.centre->Y;
    }
    place.px = request.param.X;
    place.py = request.param.Y;
    place.limit = request.limit;
    place.colors = request.colors.value_or(p ? kDefaultPColors : kDefaultZColors);
    place.channels = request.channels;
    // Every digit given of the centre, the half-width and the parameter: the view settles on
    // the proved arithmetic where 80 bits cannot resolve it, as the renderer's auto does. The
    // renderer reads them exactly unless the line asks for x87 (which it then refuses where
    // 80 bits cannot resolve the view).
    const bool x87 = texts.arithmetic == std::string("x87");
    ExactPlaceTexts exact{ExactDecimal(place.xc), ExactDecimal(place.yc), ExactDecimal(place.half),
                          ExactDecimal(place.px), ExactDecimal(place.py)};
    const auto pair = [](const std::optional<std::string>& text, std::string& x, std::string& y) {
        const std::size_t comma = text ? text->find(',') : std::string::npos;
        if (comma != std::string::npos) {
            x = text->substr(0, comma);
            y = text->substr(comma + 1);
        }
    };
    pair(texts.centre, exact.xc, exact.yc);
    pair(texts.param, exact.px, exact.py);
    if (texts.half) {
        exact.half = *texts.half;
    }
    place.exact = exact;
    const bool otherShape = request.halfY && *request.halfY != SquareHalfY(place.half, width - 1, height - 1);
    const bool otherSize = request.width && (*request.width != width || *request.height != height);
    if (otherShape || otherSize) {
        result.note = QStringLiteral("The window keeps its own size and square pixels: the half-width is the "
                                     "line's, the half-height follows from the window's shape.");
    }
    if (const auto problem = PlaceProblem(place, width, height)) {
        result.problem = QString::fromStdString(*problem);
        return result;
    }
    if (x87) {
        place.exact.reset();
    }
    result.place = ProvedNavigation().Settled(place, width, height);
    if (x87 && result.place->exact) {
        result.place.reset();
        result.problem = QString::fromLatin1(kUnresolvedX87);
        return result;
    }
    result.colourChoice = request.colouring;
    return result;
}

}  // namespace vortane
