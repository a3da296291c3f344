// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ArithmeticChoice.h"

#include <optional>
#include <stdexcept>
#include <variant>

#include "DeepDecimal.h"
#include "DeepView.h"
#include "HeadlessRender.h"
#include "ProvedEngine.h"

namespace vortane {

namespace {

// Longest value repeated in a message; a longer one is named by its length.
constexpr std::size_t kMaxQuotedText = 60;

std::string Quoted(const std::string& text)
{
    if (text.size() > kMaxQuotedText) {
        return "a text of " + std::to_string(text.size()) + " characters";
    }
    return "'" + text + "'";
}

struct ExactReader {
    std::string problem;

    // One decimal of an option's value, or nothing (and the first problem kept).
    std::optional<deep::DeepDecimal> Read(const char* option, const std::string& text, const std::string& whole)
    {
        auto reading = deep::ReadDeepDecimal(text);
        if (!reading.value && problem.empty()) {
            problem = std::string("--") + option + ": " + reading.error + ", got " + Quoted(whole);
        }
        return reading.value;
    }

    // "X,Y": both texts, where both read (the pair's form was checked by the picture reader).
    std::optional<std::pair<std::string, std::string>> Pair(const char* option, const std::string& text)
    {
        const std::size_t comma = text.find(',');
        if (comma == std::string::npos) {
            if (problem.empty()) {
                problem = std::string("--") + option + ": expects two decimal numbers X,Y, got " + Quoted(text);
            }
            return std::nullopt;
        }
        std::pair<std::string, std::string> pair{text.substr(0, comma), text.substr(comma + 1)};
        const bool x = Read(option, pair.first, text).has_value();
        const bool y = Read(option, pair.second, text).has_value();
        return x && y ? std::optional(pair) : std::nullopt;
    }
};

// Whether a half-extent's text is a positive decimal within the plane's bound: one that only
// the 80-bit range refuses (too small for normal pixel steps there, or below its range).
bool PositiveWithinBound(const std::optional<deep::DeepDecimal>& half, const std::string& text)
{
    if (!half || !half->IsPositive()) {
        return false;
    }
    const auto extended = ParseDecimal(text);
    return !extended || *extended <= kMaxPlaneMagnitude;
}

// The exact texts of the extended values of a description: the decimals that read back as
// those values, so that a view of them is the 80-bit engines' own view.
ExactViewTexts ExtendedTexts(const PictureDescription& picture)
{
    return ExactViewTexts{ExactDecimal(picture.xc),    ExactDecimal(picture.yc), ExactDecimal(picture.halfX),
                          ExactDecimal(picture.halfY), ExactDecimal(picture.px), ExactDecimal(picture.py)};
}

// The exact view of a description with these texts, or the reason it has none.
std::variant<deep::DeepView, std::string> ExactView(PictureDescription picture, const ExactViewTexts& exact)
{
    picture.arithmetic = Arithmetic::Proved;
    picture.exact = exact;
    deep::DeepView view;
    try {
        view = DeepViewOf(picture);
    } catch (const std::invalid_argument& error) {
        return std::string("--half-y: ") + error.what() + ", got " + Quoted(exact.halfY);
    }
    if (const auto error = deep::DeepViewError(view)) {
        return "the view cannot be drawn: " + *error;
    }
    return view;
}

}  // namespace

const char* const kUnresolvedX87 =
    "--arithmetic x87: the 80-bit arithmetic cannot resolve this view's pixel grid (neighbouring columns or rows "
    "would share a plane point); give --arithmetic proved or auto";

std::string ExactTextsProblem(const PictureWordTexts& texts)
{
    ExactReader in;
    if (texts.centre) {
        in.Pair("centre", *texts.centre);
    }
    if (texts.param) {
        in.Pair("param", *texts.param);
    }
    if (texts.half) {
        in.Read("half", *texts.half, *texts.half);
    }
    if (texts.halfY) {
        in.Read("half-y", *texts.halfY, *texts.halfY);
    }
    return in.problem;
}

const char* ArithmeticName(Arithmetic arithmetic)
{
    return arithmetic == Arithmetic::Proved ? "proved" : "x87";
}

std::string ChooseArithmetic(const PictureWordTexts& texts, const PictureWordValues& values, RenderRequest& request)
{
    if (values.arithmetic == ArithmeticChoice::X87) {
        // The extended values as read: every digit given is taken by strtold's rounding.
        request.arithmetic = Arithmetic::X87;
        if (request.film.frames > 0 || request.film.supersample > 1) {
            return {};
        }
        const PictureDescription picture = DescribePicture(request);
        const auto view = ExactView(picture, ExtendedTexts(picture));
        if (const auto* problem = std::get_if<std::string>(&view)) {
            return *problem;
        }
        return deep::X87ResolvesView(std::get<deep::DeepView>(view)) ? std::string() : std::string(kUnresolvedX87);
    }
    ExactReader in;
    const auto centre = texts.centre ? in.Pair("centre", *texts.centre) : std::nullopt;
    const auto param = texts.param ? in.Pair("param", *texts.param) : std::nullopt;
    const auto half = texts.half ? in.Read("half", *texts.half, *texts.half) : std::nullopt;
    const auto halfY = texts.halfY ? in.Read("half-y", *texts.halfY, *texts.halfY) : std::nullopt;
    if (!in.problem.empty()) {
        return in.problem;
    }
    // A half-extent that is not positive or beyond the bound is refused in the 80-bit words,
    // whatever the arithmetic.
    if (!values.x87Problem.empty() && ((texts.half && !PositiveWithinBound(half, *texts.half)) ||
                                       (texts.halfY && !PositiveWithinBound(halfY, *texts.halfY)))) {
        return values.x87Problem;
    }
    request.arithmetic = Arithmetic::X87;
    // A film's frames and a supersampled picture's sub-pixels are computed from extended
    // half-extents: a value beyond the 80-bit range is refused in its words.
    const bool film = request.film.frames > 0;
    const bool supersampled = request.film.supersample > 1;
    if ((film || supersampled) && !values.x87Problem.empty()) {
        return values.x87Problem;
    }

    // The view's exact texts: the given digits, else the decimals of the home view's values.
    const PictureDescription home = DescribePicture(request);
    ExactViewTexts exact;
    exact.xc = centre ? centre->first : ExactDecimal(home.xc);
    exact.yc = centre ? centre->second : ExactDecimal(home.yc);
    exact.halfX = half ? *texts.half : ExactDecimal(home.halfX);
    if (texts.halfY) {
        exact.halfY = *texts.halfY;
    } else if (texts.square) {
        const auto halfX = deep::ReadDeepDecimal(exact.halfX).value;
        exact.halfY = halfX ? SquareHalfYText(*halfX, home.width - 1, home.height - 1) : exact.halfX;
    } else {
        exact.halfY = exact.halfX;
    }
    exact.px = param ? param->first : ExactDecimal(home.px);
    exact.py = param ? param->second : ExactDecimal(home.py);

    const auto exactView = ExactView(home, exact);
    if (const auto* problem = std::get_if<std::string>(&exactView)) {
        return *problem;
    }
    deep::DeepView view = std::get<deep::DeepView>(exactView);
    if (film && values.arithmetic == ArithmeticChoice::Auto) {
        // Each frame is decided on its own view when the film is drawn (a film with the
        // Julia image or read-outs stays in the x87 arithmetic, which those need).
        if (!request.readouts && request.juliaImagePath.isEmpty()) {
            request.exact = exact;
            request.provedWhereUnresolved = true;
        }
        return {};
    }
    if (supersampled) {
        // The sub-pixels are the grid the engines draw.
        view.width *= request.film.supersample;
        view.height *= request.film.supersample;
    }
    const bool resolves = deep::X87ResolvesView(view);
    switch (values.arithmetic) {
    case ArithmeticChoice::X87:  // decided above
        return {};
    case ArithmeticChoice::Auto:
        if (resolves) {
            return values.x87Problem;
        }
        break;
    case ArithmeticChoice::Proved:
        break;
    }
    if (request.readouts) {
        return "--readouts: not with the proved arithmetic (the read-outs are the 80-bit view's values)";
    }
    if (!request.juliaImagePath.isEmpty()) {
        return "--julia-image: not with the proved arithmetic (the Julia image is drawn in the x87 arithmetic)";
    }
    request.arithmetic = Arithmetic::Proved;
    request.exact = exact;
    return {};
}

}  // namespace vortane
