// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "GradientFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <iterator>

namespace vortane {

namespace {

// Only space and tab count as blanks: a CR is removed by the reader before trimming, and LF never
// reaches here because lines are split on it.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// A decimal from 0 to 1 with at most 6 fraction digits, in units of 1/65536 rounded to
// nearest (ties up), by integers: digits * 65536 / 10^k.
std::optional<std::uint32_t> ParsePosition(std::string_view s)
{
    // A leading minus parses the rest: a malformed rest stays malformed, a zero such as "-0.0" is
    // 0, and anything else below zero becomes the out-of-range value kStopOne + 1.
    if (!s.empty() && s[0] == '-') {
        const std::optional<std::uint32_t> magnitude = ParsePosition(s.substr(1));
        if (!magnitude || *magnitude == 0) {
            return magnitude;
        }
        return std::uint32_t{kStopOne + 1};  // below 0: outside
    }
    std::uint64_t whole = 0;
    std::size_t i = 0;
    // At most two whole digits, enough to tell 1 from larger values and to keep value below far
    // from overflow; a third digit is left unread and fails the end check, so "100" is not a
    // position while "10" is outside 0..1.
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i < 2) {
        whole = whole * 10 + static_cast<std::uint64_t>(s[i] - '0');
        ++i;
    }
    // No whole digits is allowed only before a point, as in ".5"; an empty field is not a
    // position.
    if (i == 0 && (s.empty() || s[0] != '.')) {
        return std::nullopt;
    }
    std::uint64_t fraction = 0;
    std::uint64_t scale = 1;
    if (i < s.size() && s[i] == '.') {
        ++i;
        const std::size_t first = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            // A seventh fraction digit is refused, so scale is at most 10^6.
            if (i - first >= 6) {
                return std::nullopt;
            }
            fraction = fraction * 10 + static_cast<std::uint64_t>(s[i] - '0');
            scale *= 10;
            ++i;
        }
        // No digits on either side of the point; "0." and "1." still parse.
        if (i == first && whole == 0 && first == 1) {
            return std::nullopt;  // "."
        }
    }
    if (i != s.size()) {
        return std::nullopt;
    }
    const std::uint64_t value = (whole * scale + fraction) * kStopOne;  // * 1/scale
    if (value > std::uint64_t{kStopOne} * scale) {
        return std::uint32_t{kStopOne + 1};  // outside: the caller says so
    }
    // Rounds value / scale to nearest, ties up: "0.1" gives value 65536 and scale 10, and (131072
    // + 10) / 20 = 6554, the integer nearest to 6553.6.
    return static_cast<std::uint32_t>((2 * value + scale) / (2 * scale));
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<Colour> ParseColour(std::string_view s)
{
    if (s.size() != 7 || s[0] != '#') {
        return std::nullopt;
    }
    std::uint32_t rgb = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const int d = HexDigit(s[i]);
        if (d < 0) {
            return std::nullopt;
        }
        rgb = rgb * 16 + static_cast<std::uint32_t>(d);
    }
    // The text has red in the high byte, Colour in the low one: "#FF8000" reads as 0xFF8000 and
    // returns 0x0080FF.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

GradientRead Fail(std::string error)
{
    return {std::nullopt, std::move(error)};
}

std::string LineText(int line)
{
    return "line " + std::to_string(line) + ": ";
}

}  // namespace

GradientRead ReadGradientText(std::string_view text, std::string name)
{
    // Size first, then every byte, before any line is parsed, so binary data is refused as a whole
    // with the 1-based offset of its first bad byte.
    if (text.size() > kMaxGradientFileBytes) {
        return Fail("the gradient file is larger than " + std::to_string(kMaxGradientFileBytes / 1024) +
                    " KiB; a gradient has at most " + std::to_string(kMaxStops) + " stops");
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c > 126 || (c < 32 && c != '\t' && c != '\n' && c != '\r')) {
            return Fail("not a gradient text file: byte " + std::to_string(i + 1) +
                        " is not printable ASCII (binary data?)");
        }
    }
    Gradient gradient;
    gradient.name = std::move(name);
    int line = 0;
    std::size_t start = 0;
    // Lines split on LF; the count includes blank and comment lines, so errors name the line of
    // the file, and text without a final LF still yields its last line.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view content = text.substr(start, end - start);
        start = end + 1;
        ++line;
        // A CRLF file's CR must go before Trim, which does not treat CR as blank.
        if (!content.empty() && content.back() == '\r') {
            content.remove_suffix(1);
        }
        content = Trim(content);
        // A colour also starts with # but only as the second field, so a # at the start of a line
        // always begins a comment.
        if (content.empty() || content.front() == '#') {
            continue;
        }
        std::size_t gap = 0;
        while (gap < content.size() && !IsBlank(content[gap])) {
            ++gap;
        }
        const std::string_view positionText = content.substr(0, gap);
        // The colour is everything after the first run of blanks, so a colour with spaces inside
        // fails ParseColour on its length.
        const std::string_view colourText = Trim(content.substr(gap));
        if (colourText.empty()) {
            return Fail(LineText(line) + "expected a position and a colour (\"0.5 #FF8000\"), got \"" +
                        std::string(content) + "\"");
        }
        const std::optional<std::uint32_t> position = ParsePosition(positionText);
        if (!position) {
            return Fail(LineText(line) + "\"" + std::string(positionText) +
                        "\" is not a position (a decimal from 0 to 1, at most 6 digits after the point)");
        }
        if (*position > kStopOne) {
            return Fail(LineText(line) + "position " + std::string(positionText) + " is outside 0..1");
        }
        const std::optional<Colour> colour = ParseColour(colourText);
        if (!colour) {
            return Fail(LineText(line) + "\"" + std::string(colourText) + "\" is not a colour (#RRGGBB, hexadecimal)");
        }
        // Equal positions pass: they make a hard edge.
        if (!gradient.stops.empty() && *position < gradient.stops.back().position) {
            return Fail(LineText(line) + "position " + std::string(positionText) +
                        " comes after a larger one; stops must be in order of position");
        }
        // Checked before the push, so the 257th stop fails.
        if (gradient.stops.size() == kMaxStops) {
            return Fail(LineText(line) + "more than " + std::to_string(kMaxStops) + " stops");
        }
        gradient.stops.push_back({*position, *colour});
    }
    if (gradient.stops.size() < kMinStops) {
        return Fail("a gradient needs at least " + std::to_string(kMinStops) + " stops (\"POSITION #RRGGBB\" lines), found " +
                    std::to_string(gradient.stops.size()));
    }
    return {std::move(gradient), {}};
}

GradientRead ReadGradientFile(const std::string& path)
{
    // A FIFO would wait for a writer before it opens, a socket does not open, a directory
    // holds no text (after symbolic links). A device is read as a file up to the limit.
    std::error_code error;
    // status follows symbolic links; an error or a missing file gets a message that also rules out
    // a built-in name, since FindGradient falls back here only after that lookup.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        return Fail(path + ": cannot open the gradient file (no such file, and not a built-in gradient)");
    }
    if (std::filesystem::is_directory(status) || std::filesystem::is_fifo(status) ||
        std::filesystem::is_socket(status)) {
        return Fail(path + ": the gradient file is a directory, a FIFO or a socket, not a file of stops");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Fail(path + ": cannot open the gradient file");
    }
    // One byte more than the limit is read, so an oversized file or an endless device yields text
    // that ReadGradientText refuses, without reading the rest.
    std::string text(kMaxGradientFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Only bad() counts: a file shorter than the buffer sets eof and fail, and gcount gives the
    // bytes actually read.
    if (in.bad()) {
        return Fail(path + ": cannot read the gradient file");
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    GradientRead read = ReadGradientText(text, path);
    if (!read.gradient) {
        read.error = path + ": " + read.error;
    }
    return read;
}

GradientRead FindGradient(const std::string& nameOrPath)
{
    // Built-in names are tried first, so a file whose path equals a built-in name is never read
    // here.
    if (std::optional<Gradient> builtin = BuiltinGradient(nameOrPath)) {
        return {std::move(builtin), {}};
    }
    return ReadGradientFile(nameOrPath);
}

}  // namespace vortane
