// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "ColourChoice.h"
#include "DecimalText.h"
#include "PictureDescription.h"

namespace vortane {

// Largest picture side accepted by --size, and the smallest (one step between two columns
// and between two rows needs two of each).
inline constexpr int kMaxPictureSide = 65535;
inline constexpr int kMinPictureSide = 2;
// The largest --supersample factor.
inline constexpr int kMaxSupersample = 16;

// The width and height of a picture of the plane as pixel differences (the spans its pixel
// steps divide): the given size (--size), or the plane's own size in the window.
std::pair<std::int32_t, std::int32_t> PixelSpans(PlaneKind plane, std::optional<int> width = std::nullopt,
                                                 std::optional<int> height = std::nullopt);

// A value as text with three significant digits, rounded up, so that the text is never below
// the value (for lower bounds shown to the user): "6.73e-4930".
std::string RoundedUpDecimal(Real value);

// The picture words of a command line as given: each option's value text, none where the
// option is not given (then its default applies: degree 2, param 0,0, limit 100, channels
// 110, colouring palette, and the colour choice's defaults for its other words).
struct PictureWordTexts {
    std::optional<std::string> plane;
    std::optional<std::string> degree;
    std::optional<std::string> centre;
    std::optional<std::string> half;
    std::optional<std::string> halfY;
    std::optional<std::string> size;
    std::optional<std::string> param;
    std::optional<std::string> limit;
    std::optional<std::string> colors;
    std::optional<std::string> channels;
    std::optional<std::string> colouring;
    std::optional<std::string> gradient;
    std::optional<std::string> density;
    std::optional<std::string> densityScale;
    std::optional<std::string> gradientOffset;
    std::optional<std::string> interior;
    std::optional<std::string> shade;
    std::optional<std::string> supersample;
    std::optional<std::string> arithmetic;  // none: x87 (the renderer gives "auto" for none)
    bool square = false;
};

// The value option names of the picture words, as a command line spells them ("half-y"), and
// the text slot of one of them in `texts` (nullptr for any other name, such as "square").
inline constexpr const char* kPictureValueOptions[] = {
    "plane",     "degree",   "centre",  "half",          "half-y",          "size",     "param",
    "limit",     "colors",   "channels", "colouring",    "gradient",        "density",  "density-scale",
    "gradient-offset", "interior", "shade", "supersample", "arithmetic"};
std::optional<std::string>* PictureWordText(PictureWordTexts& texts, std::string_view name);

// --arithmetic: the 80-bit engines, the proved engine, or the 80-bit engines wherever they
// resolve the view's pixel grid and the proved engine elsewhere.
enum class ArithmeticChoice { X87, Proved, Auto };

// The picture words read: none where a value depends on the plane's home view or defaults.
struct PictureWordValues {
    PlaneKind plane = PlaneKind::P;
    int degree = 2;
    std::optional<DecimalPair> centre;  // none: the plane's home view
    std::optional<Real> half;           // none: the plane's home half-width
    std::optional<Real> halfY;          // none: the half-width (--square gives it)
    std::optional<int> width;           // none: the plane's own size in the window
    std::optional<int> height;
    DecimalPair param;
    std::int32_t limit = 100;
    std::optional<std::int32_t> colors;  // none: the plane's default offset
    Channels channels;
    // --colouring and the colour choice's other words (ColourChoice.h): the plane's palette,
    // bands by the logarithm of the count, or a gradient by the smooth value or the distance
    // estimate (the counts are the same whichever). A gradient is named, not read, here.
    ColourChoice colouring;
    ArithmeticChoice arithmetic = ArithmeticChoice::X87;
    // Where the arithmetic may be proved: the first half-extent the 80-bit engines cannot take
    // (beyond their range, or no decimal at all), which is then not a problem yet; its value
    // is left out. The caller refuses it if the arithmetic turns out to be x87.
    std::string x87Problem;
};

// Reads the picture words in the renderer's order, keeping the first problem, in the
// renderer's words ("--limit: expects an integer from 1 to 2147483647, got 'x'"). The steps
// are separate so that the renderer can check its own options between them in its order.
class PictureWordsReader {
public:
    explicit PictureWordsReader(PictureWordTexts texts) : texts_(std::move(texts)) {}

    // --size: first, since the half-extents accepted depend on it.
    void ReadSize();
    // --arithmetic, --plane, --degree, --centre, --half, --half-y, --square, --param.
    void ReadView();
    // --limit, --colors, --channels, --colouring and the colour choice's words.
    void ReadColouring();
    // --supersample (the renderer reads it with the film's options, after its engine).
    void ReadSupersample();

    const std::string& Problem() const { return problem_; }
    const PictureWordValues& Values() const { return values_; }
    int Supersample() const { return supersample_; }

private:
    void Fail(std::string message);
    std::optional<long long> Integer(const char* option, const std::optional<std::string>& text,
                                     const char* fallback, long long min, long long max);
    std::optional<DecimalPair> Pair(const char* option, const std::string& text);
    std::optional<Real> HalfExtent(const char* option, const std::string& text, std::optional<std::int32_t> pixels);

    PictureWordTexts texts_;
    PictureWordValues values_;
    std::string problem_;
    int supersample_ = 1;
};

// --supersample K: the factor K, from 1 to kMaxSupersample, or the renderer's message.
std::variant<int, std::string> ReadSupersampleWord(const std::string& text);

// All the picture words, --supersample last: the values (a half-extent only the proved
// arithmetic takes is left in x87Problem), or the first problem.
std::variant<PictureWordValues, std::string> ReadAllPictureWords(const PictureWordTexts& texts);

// All the picture words, --supersample last: the values, or the first problem, for a draw in
// the 80-bit arithmetic (a half-extent beyond its range is a problem, whatever --arithmetic says).
std::variant<PictureWordValues, std::string> ReadPictureWords(const PictureWordTexts& texts);

}  // namespace vortane
