// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PictureWordsReader.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

#include "ViewGeometry.h"

namespace vortane {

namespace {

// Inclusive bounds for --degree; a value outside them is refused with a message, not clamped.
constexpr long long kMinDegreeOption = 2;
constexpr long long kMaxDegreeOption = 6;
// The upper bound is the largest 32-bit integer, so the cast of a read limit to std::int32_t in
// ReadColouring cannot overflow.
constexpr long long kMinLimit = 1;
constexpr long long kMaxLimit = std::numeric_limits<std::int32_t>::max();
constexpr long long kMinColors = 1;
constexpr long long kMaxColors = 1000;

// Largest magnitude accepted for a centre coordinate, a half-width or a parameter coordinate
// (kMaxPlaneMagnitude), as the messages write it.
constexpr char kMaxPlaneMagnitudeText[] = "1e100";

// A NaN or an infinity fails the <= comparison, so it is refused as out of range.
bool WithinPlaneRange(Real value)
{
    return std::fabs(value) <= kMaxPlaneMagnitude;
}

// An option's error: "--limit: expects an integer from 1 to 2147483647, got 'x'".
std::string Expects(const std::string& option, const std::string& accepts, const std::string& given)
{
    return "--" + option + ": expects " + accepts + ", got '" + given + "'";
}

// The half-extents accepted over `pixels` pixels: "from 6.73e-4930 to 1e100".
std::string HalfRangeText(std::int32_t pixels)
{
    // The lower bound is rounded up, so the printed minimum is never below the smallest
    // half-extent over `pixels` pixels.
    return "from " + RoundedUpDecimal(SmallestHalfExtent(pixels)) + " to " + kMaxPlaneMagnitudeText;
}

// A decimal integer with an optional sign, nothing around it, within long long.
std::optional<long long> DecimalInteger(const std::string& text)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        i = 1;
    }
    // An empty text, or a lone "+" or "-", has no digits and is refused.
    if (i == text.size()) {
        return std::nullopt;
    }
    unsigned long long magnitude = 0;
    // A negative number may reach one more than LLONG_MAX in magnitude, which is LLONG_MIN.
    const unsigned long long bound =
        negative ? static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1
                 : static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<unsigned long long>(text[i] - '0');
        // magnitude * 10 + digit stays within bound exactly when magnitude <= (bound - digit) /
        // 10. For a positive bound of 9223372036854775807 and magnitude 922337203685477580, a
        // final 7 gives (bound - 7) / 10 = 922337203685477580 and is accepted, while a final 8
        // gives 922337203685477579 and is refused.
        if (magnitude > (bound - digit) / 10) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (negative) {
        // Negating 2^63 as a long long would overflow, so that case returns LLONG_MIN directly.
        return magnitude == bound ? std::numeric_limits<long long>::min() : -static_cast<long long>(magnitude);
    }
    return static_cast<long long>(magnitude);
}

// One side of --size: decimal digits only, from kMinPictureSide to kMaxPictureSide.
std::optional<int> PictureSide(const std::string& text)
{
    // At most five digits keeps std::stoi within int. Text with a sign, other characters or
    // nothing maps to 0, which lies below kMinPictureSide and fails the range test. Leading zeros
    // pass, so "00100" reads as 100.
    const bool digits = !text.empty() && text.size() <= 5 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int side = digits ? std::stoi(text) : 0;
    if (side < kMinPictureSide || side > kMaxPictureSide) {
        return std::nullopt;
    }
    return side;
}

}  // namespace

// Builds a fresh explorer state only to read the plane's home view bounds. A given side of N
// pixels spans N - 1 steps, so a width of 800 gives 799.
std::pair<std::int32_t, std::int32_t> PixelSpans(PlaneKind plane, std::optional<int> width, std::optional<int> height)
{
    ExplorerState state;
    InitExplorerState(state);
    const PlaneView& view = plane == PlaneKind::P ? state.PView : state.ZView;
    const std::int32_t ownX = std::int32_t{view.Right} - std::int32_t{view.Left};
    const std::int32_t ownY = std::int32_t{view.Bottom} - std::int32_t{view.Top};
    // Each side falls back on its own, so a width given without a height keeps the plane's own
    // height.
    return {width ? *width - 1 : ownX, height ? *height - 1 : ownY};
}

std::string RoundedUpDecimal(Real value)
{
    // The rounding mode is restored afterwards so that FE_UPWARD does not leak into later
    // arithmetic. "%.2Le" writes three significant digits.
    const int savedRounding = std::fegetround();
    std::fesetround(FE_UPWARD);  // glibc's printf rounds in the current rounding direction
    char text[64];
    std::snprintf(text, sizeof text, "%.2Le", value);
    std::fesetround(savedRounding);
    return text;
}

std::optional<std::string>* PictureWordText(PictureWordTexts& texts, std::string_view name)
{
    // The slots must follow kPictureValueOptions element for element. The static_assert checks
    // only that the counts match, not the order.
    std::optional<std::string>* const slots[] = {
        &texts.plane,    &texts.degree,   &texts.centre,         &texts.half,     &texts.halfY,
        &texts.size,     &texts.param,    &texts.limit,          &texts.colors,   &texts.channels,
        &texts.colouring, &texts.gradient, &texts.density,       &texts.densityScale,
        &texts.gradientOffset, &texts.interior, &texts.shade,    &texts.supersample, &texts.arithmetic};
    static_assert(std::size(kPictureValueOptions) == std::size(slots));
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        if (name == kPictureValueOptions[i]) {
            return slots[i];
        }
    }
    return nullptr;
}

// Only the first message is kept, so the problem reported follows the order in which the Read
// steps run.
void PictureWordsReader::Fail(std::string message)
{
    if (problem_.empty()) {
        problem_ = std::move(message);
    }
}

std::optional<long long> PictureWordsReader::Integer(const char* option, const std::optional<std::string>& text,
                                                     const char* fallback, long long min, long long max)
{
    // An absent option reads its fallback text, which goes through the same parse and range check
    // as a given one.
    const std::string given = text.value_or(fallback);
    const auto value = DecimalInteger(given);
    // For example, --degree 7 gives "--degree: expects an integer from 2 to 6, got '7'".
    if (!value || *value < min || *value > max) {
        Fail(Expects(option, "an integer from " + std::to_string(min) + " to " + std::to_string(max), given));
        return std::nullopt;
    }
    return value;
}

std::optional<DecimalPair> PictureWordsReader::Pair(const char* option, const std::string& text)
{
    const auto pair = ParseDecimalPair(text);
    // A failed parse, or either coordinate beyond the plane range, gives one message that quotes
    // the whole text.
    if (!pair || !WithinPlaneRange(pair->X) || !WithinPlaneRange(pair->Y)) {
        Fail(Expects(option,
                     std::string("two finite decimal numbers X,Y with '.' as the decimal point, each of magnitude "
                                 "at most ") +
                         kMaxPlaneMagnitudeText,
                     text));
        return std::nullopt;
    }
    return pair;
}

// A half-extent: a finite number within the plane range whose pixel steps over `pixels`
// pixels (the view's width for a half-width, its height for a half-height) are normal numbers.
// Without a known pixel count (no valid plane) only the plane range is checked.
std::optional<Real> PictureWordsReader::HalfExtent(const char* option, const std::string& text,
                                                   std::optional<std::int32_t> pixels)
{
    const auto half = ParseDecimal(text);
    // The pixel-step test runs only when both a pixel count and a parsed value exist. Without a
    // known plane, only positivity and the plane range are checked.
    const bool normalSteps = !pixels || (half && GivesNormalPixelSteps(*half, *pixels));
    // !(*half > 0) also refuses a NaN, which fails every comparison.
    if (!half || !(*half > 0) || !WithinPlaneRange(*half) || !normalSteps) {
        const std::string range =
            pixels ? HalfRangeText(*pixels) : std::string("greater than 0 and at most ") + kMaxPlaneMagnitudeText;
        std::string problem =
            Expects(option, "a finite decimal number " + range + " (so that every pixel step is a normal number)", text);
        // Under x87 arithmetic the problem is final. Otherwise only the first such message is kept
        // in x87Problem for ReadPictureWords to decide on. In both cases no value is returned, so
        // the field is left empty.
        if (values_.arithmetic == ArithmeticChoice::X87) {
            Fail(std::move(problem));
        } else if (values_.x87Problem.empty()) {
            values_.x87Problem = std::move(problem);
        }
        return std::nullopt;
    }
    return half;
}

void PictureWordsReader::ReadSize()
{
    // Without --size, width and height stay empty and PixelSpans falls back on the plane's window
    // size.
    if (!texts_.size) {
        return;
    }
    const std::string& text = *texts_.size;
    const std::size_t x = text.find('x');
    // Exactly one lowercase 'x' is required, so "800", "800X600" and "800x600x2" are refused.
    const bool two = x != std::string::npos && text.find('x', x + 1) == std::string::npos;
    const auto width = two ? PictureSide(text.substr(0, x)) : std::nullopt;
    const auto height = two ? PictureSide(text.substr(x + 1)) : std::nullopt;
    if (!width || !height) {
        Fail(Expects("size",
                     "WIDTHxHEIGHT with each side an integer from " + std::to_string(kMinPictureSide) + " to " +
                         std::to_string(kMaxPictureSide),
                     text));
        return;
    }
    values_.width = width;
    values_.height = height;
}

void PictureWordsReader::ReadView()
{
    // Arithmetic is read first because HalfExtent and the --square check both branch on
    // values_.arithmetic.
    if (texts_.arithmetic) {
        const std::string& arithmetic = *texts_.arithmetic;
        if (arithmetic == "x87") {
            values_.arithmetic = ArithmeticChoice::X87;
        } else if (arithmetic == "proved") {
            values_.arithmetic = ArithmeticChoice::Proved;
        } else if (arithmetic == "auto") {
            values_.arithmetic = ArithmeticChoice::Auto;
        } else {
            // An unknown word leaves the default, X87.
            Fail(Expects("arithmetic", "x87, proved or auto", arithmetic));
        }
    }
    bool planeKnown = false;
    // A missing or unknown plane leaves planeKnown false, so the spans stay empty and the
    // half-extents get only the range check.
    if (!texts_.plane) {
        Fail("--plane: required, p or z");
    } else if (*texts_.plane == "p" || *texts_.plane == "P") {
        values_.plane = PlaneKind::P;
        planeKnown = true;
    } else if (*texts_.plane == "z" || *texts_.plane == "Z") {
        values_.plane = PlaneKind::Z;
        planeKnown = true;
    } else {
        Fail(Expects("plane", "p or z", *texts_.plane));
    }
    if (const auto degree = Integer("degree", texts_.degree, "2", kMinDegreeOption, kMaxDegreeOption)) {
        values_.degree = static_cast<int>(*degree);
    }
    if (texts_.centre) {
        values_.centre = Pair("centre", *texts_.centre);
    }
    // The picture's width and height as pixel differences, where the plane is known.
    std::optional<std::pair<std::int32_t, std::int32_t>> spans;
    // The spans depend on values_.width and values_.height, so ReadSize must run before this step.
    if (planeKnown) {
        spans = PixelSpans(values_.plane, values_.width, values_.height);
    }
    if (texts_.half) {
        // A half-width over the picture's width; one half-extent for both axes over the wider.
        const bool ownHalfY = texts_.halfY || texts_.square;
        std::optional<std::int32_t> pixels;
        if (spans) {
            pixels = ownHalfY ? spans->first : std::max(spans->first, spans->second);
        }
        values_.half = HalfExtent("half", *texts_.half, pixels);
    }
    if (texts_.halfY) {
        values_.halfY = HalfExtent("half-y", *texts_.halfY, spans ? std::optional(spans->second) : std::nullopt);
    }
    // The two options are mutually exclusive. The derived half-height is computed only when the
    // plane is known and nothing has failed yet.
    if (texts_.square && texts_.halfY) {
        Fail("--square and --half-y: give at most one of them");
    } else if (texts_.square && spans && problem_.empty()) {
        ExplorerState state;
        InitExplorerState(state);
        // A missing or refused --half falls back on the home view's half-width from a fresh state.
        const Real half = values_.half.value_or(values_.plane == PlaneKind::P ? state.PView.HalfX : state.ZView.HalfX);
        const Real halfY = SquareHalfY(half, spans->first, spans->second);
        // Same split as in HalfExtent: final under x87, otherwise deferred to x87Problem.
        if (!GivesNormalPixelSteps(halfY, spans->second)) {
            std::string problem = "--square: the half-height would give pixel steps that are not normal numbers";
            if (values_.arithmetic == ArithmeticChoice::X87) {
                Fail(std::move(problem));
            } else if (values_.x87Problem.empty()) {
                values_.x87Problem = std::move(problem);
            }
        } else {
            values_.halfY = halfY;
        }
    }
    // The default "0,0" is checked like given text, for either plane.
    if (const auto param = Pair("param", texts_.param.value_or("0,0"))) {
        values_.param = *param;
    }
}

void PictureWordsReader::ReadColouring()
{
    // An absent --limit reads "100".
    if (const auto limit = Integer("limit", texts_.limit, "100", kMinLimit, kMaxLimit)) {
        values_.limit = static_cast<std::int32_t>(*limit);
    }
    if (texts_.colors) {
        // Read only when given; the empty fallback is never parsed.
        if (const auto colors = Integer("colors", texts_.colors, "", kMinColors, kMaxColors)) {
            values_.colors = static_cast<std::int32_t>(*colors);
        }
    }
    // The default "110" turns on red and green. Each '1' sets one channel.
    const std::string channels = texts_.channels.value_or("110");
    const bool valid = channels.size() == 3 &&
                       std::all_of(channels.begin(), channels.end(), [](char c) { return c == '0' || c == '1'; });
    if (!valid) {
        Fail(Expects("channels", "three digits 0 or 1 (red, green, blue)", channels));
    } else {
        values_.channels = Channels{static_cast<std::uint8_t>(channels[0] == '1'),
                                    static_cast<std::uint8_t>(channels[1] == '1'),
                                    static_cast<std::uint8_t>(channels[2] == '1')};
    }
    // Each option given is applied in this order to values_.colouring. SetColourOption's first
    // complaint is the one kept.
    const std::pair<const char*, const std::optional<std::string>*> words[] = {
        {"colouring", &texts_.colouring},         {"gradient", &texts_.gradient}, {"density", &texts_.density},
        {"density-scale", &texts_.densityScale},  {"gradient-offset", &texts_.gradientOffset},
        {"interior", &texts_.interior},           {"shade", &texts_.shade}};
    for (const auto& [option, text] : words) {
        if (*text) {
            if (const auto problem = SetColourOption(values_.colouring, option, **text)) {
                Fail(*problem);
            }
        }
    }
}

std::variant<int, std::string> ReadSupersampleWord(const std::string& text)
{
    // Returns the message instead of calling Fail, so this check can run outside a reader.
    const auto k = DecimalInteger(text);
    if (!k || *k < 1 || *k > kMaxSupersample) {
        return Expects("supersample", "an integer from 1 to " + std::to_string(kMaxSupersample), text);
    }
    return static_cast<int>(*k);
}

void PictureWordsReader::ReadSupersample()
{
    // Without the option, the factor stays 1.
    if (!texts_.supersample) {
        return;
    }
    const auto k = ReadSupersampleWord(*texts_.supersample);
    if (const auto* problem = std::get_if<std::string>(&k)) {
        Fail(*problem);
    } else {
        // The factor is stored in supersample_, not in values_. ReadAllPictureWords returns only
        // Values(), so there the factor is checked but not returned.
        supersample_ = std::get<int>(k);
    }
}

std::variant<PictureWordValues, std::string> ReadAllPictureWords(const PictureWordTexts& texts)
{
    // Size must come before view, because the half-extent checks use the picture's spans.
    PictureWordsReader reader(texts);
    reader.ReadSize();
    reader.ReadView();
    reader.ReadColouring();
    reader.ReadSupersample();
    // A deferred x87Problem is not a problem here; it travels inside the values.
    if (!reader.Problem().empty()) {
        return reader.Problem();
    }
    return reader.Values();
}

std::variant<PictureWordValues, std::string> ReadPictureWords(const PictureWordTexts& texts)
{
    auto read = ReadAllPictureWords(texts);
    // The values are drawn in the 80-bit arithmetic: a half-extent only the proved one takes is
    // refused.
    if (const auto* values = std::get_if<PictureWordValues>(&read); values != nullptr && !values->x87Problem.empty()) {
        return values->x87Problem;
    }
    return read;
}

}  // namespace vortane
