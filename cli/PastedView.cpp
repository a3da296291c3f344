// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PastedView.h"

#include <QStringList>
#include <algorithm>

#include "RenderOptions.h"
#include "ShellWords.h"
#include "ViewGeometry.h"

namespace vortane {

namespace {

// The longest text read as a command line; a paste longer than this is not one.
constexpr qsizetype kMaxPasteLength = 64 * 1024;

// Takes the last line that is not blank, trimmed, so a prompt or earlier output pasted above it is
// ignored: "a\n  b  \n\n" gives "b". When no such line exists the result is empty, which splits
// into no words.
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

}  // namespace

// Reads the text with the renderer's own command-line parser, then maps the request onto the
// explorer's place for a window of width by height. Only the plane, degree, centre, half-width,
// parameter, limit, colours, channels and colouring carry over. Each refusal returns at once, with
// one problem and no place.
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
    // QCommandLineParser takes the first word as the program's name, so a line that starts with an
    // option gets a program name put in front of it.
    if (words.first().startsWith(QLatin1Char('-'))) {
        words.prepend(QStringLiteral("vortane-render"));
    }
    // The renderer wants an output; a line that names none still names a view.
    const bool hasOutput = std::ranges::any_of(words, [](const QString& word) {
        // Both forms count as an output: "--image x" and "--image=x".
        for (const char* option : {"--image", "--julia-image", "--counts", "--readouts", "--video", "--join"}) {
            if (word == QLatin1String(option) || word.startsWith(QLatin1String(option) + QLatin1Char('='))) {
                return true;
            }
        }
        return false;
    });
    // The added --image only meets the parser's demand for an output; this function writes
    // nothing.
    if (!hasOutput) {
        words << QStringLiteral("--image") << QStringLiteral("pasted.png");
    }
    const ParsedCommandLine parsed = ParseCommandLine(words);
    if (parsed.helpRequested || parsed.versionRequested) {
        result.problem = QStringLiteral("The pasted command line asks for help or the version, not a view.");
        return result;
    }
    if (!parsed.request) {
        result.problem = parsed.text;
        return result;
    }
    const RenderRequest& request = *parsed.request;
    if (!request.joinPath.isEmpty()) {
        result.problem = QStringLiteral("The pasted command line joins parts; it shows no view.");
        return result;
    }
    ExplorePlace place;
    place.plane = request.plane;
    place.degree = request.degree;
    // HomePlace fills in the plane's home view for the degree first, so a line without --half or
    // --centre keeps the home values.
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
    // The window keeps square pixels at its own size. A --half-y other than the square one for
    // this window (SquareHalfY over width-1 and height-1), or a different --size, only earns a
    // note, not a refusal.
    const bool otherShape = request.halfY && *request.halfY != SquareHalfY(place.half, width - 1, height - 1);
    const bool otherSize = request.width && (*request.width != width || *request.height != height);
    if (otherShape || otherSize) {
        result.note = QStringLiteral("The window keeps its own size and square pixels: the half-width is the "
                                     "line's, the half-height follows from the window's shape.");
    }
    // The place is checked last, against the window's size, once every field has been set.
    if (const auto problem = PlaceProblem(place, width, height)) {
        result.problem = QString::fromStdString(*problem);
        return result;
    }
    result.place = place;
    result.colouring = request.colouring;
    return result;
}

}  // namespace vortane
