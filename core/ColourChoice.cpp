// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ColourChoice.h"

#include <array>
#include <vector>

namespace vortane {

namespace {

// ColouringName indexes this array by the enum's value and ColouringFromName casts an index back,
// so the names must stay in the same order as the ColouringKind enumerators.
constexpr std::array<std::string_view, 4> kNames = {"palette", "log", "smooth", "distance"};
// ParseMicro compares the whole part against kMaxMicro / kMicro after each digit, so the whole
// part never passes 10^9 and whole * kMicro stays far inside int64.
constexpr std::int64_t kMaxMicro = std::int64_t{1000000000} * kMicro;  // 10^9

// Writes two uppercase hex digits per channel in red, green, blue order, with no '#': red 255,
// green 128, blue 0 gives "FF8000".
std::string HexColour(Colour c)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string s;
    for (const std::uint8_t v : {RedOf(c), GreenOf(c), BlueOf(c)}) {
        s += digits[v >> 4];
        s += digits[v & 15];
    }
    return s;
}

// Accepts six hex digits in either case, with an optional leading '#' that HexColour never writes.
std::optional<Colour> ParseHexColour(std::string_view s)
{
    if (!s.empty() && s[0] == '#') {
        s.remove_prefix(1);
    }
    if (s.size() != 6) {
        return std::nullopt;
    }
    std::uint32_t rgb = 0;
    for (const char c : s) {
        int d = -1;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        }
        if (d < 0) {
            return std::nullopt;
        }
        // Six digits keep rgb below 2^24, so this cannot overflow.
        rgb = rgb * 16 + static_cast<std::uint32_t>(d);
    }
    // Moves the first digit pair into the low byte and the last pair into the high byte: "FF8000"
    // reads as 0xFF8000 and returns 0x0080FF.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// A name made only of characters a POSIX shell takes literally, so that it can stand in a
// command line as it is, and not starting with '-' (it would be read as an option).
bool IsShellLiteralName(std::string_view name)
{
    // Also rejects the empty name, which would vanish from a command line.
    if (name.empty() || name.front() == '-') {
        return false;
    }
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter && std::string_view("._-+,:@%/").find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string GradientName(const ColourChoice& choice)
{
    if (!choice.gradient.empty()) {
        return choice.gradient;
    }
    return choice.kind == ColouringKind::Distance ? "ramp" : "sky";
}

// The kind is tested before the scale, so a distance choice gets 8 doublings even when its scale
// is log.
std::int64_t DensityMicro(const ColourChoice& choice)
{
    if (choice.density) {
        return *choice.density;
    }
    if (choice.kind == ColouringKind::Distance) {
        return 8 * kMicro;
    }
    return choice.scale == DensityScale::Log ? kMicro : 20 * kMicro;
}

bool ColoursBySamples(const ColourChoice& choice)
{
    return choice.kind == ColouringKind::Smooth || choice.kind == ColouringKind::Distance;
}

std::string_view ColouringName(ColouringKind kind)
{
    return kNames[static_cast<std::size_t>(kind)];
}

std::optional<ColouringKind> ColouringFromName(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<ColouringKind>(i);
        }
    }
    return std::nullopt;
}

// Takes no sign, so results are never negative; either the whole part or the fraction may be
// missing but not both. For example "12." gives 12000000, ".5" gives 500000, and "" or "." give
// none. "12.5" gives whole 12 and fraction 5 (one digit), padded to 500000, for 12500000.
std::optional<std::int64_t> ParseMicro(std::string_view text)
{
    std::int64_t whole = 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        whole = whole * 10 + (text[i] - '0');
        if (whole > kMaxMicro / kMicro) {
            return std::nullopt;
        }
        ++i;
    }
    const bool hadWhole = i > 0;
    std::int64_t fraction = 0;
    int digits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            // A seventh fraction digit is rejected rather than rounded, so every accepted value
            // prints back exactly.
            if (digits == 6) {
                return std::nullopt;
            }
            fraction = fraction * 10 + (text[i] - '0');
            ++digits;
            ++i;
        }
    }
    if (i != text.size() || (!hadWhole && digits == 0)) {
        return std::nullopt;
    }
    // Scales the fraction to millionths by its digit count: "0.05" has fraction 5 with 2 digits,
    // which becomes 50000.
    for (int d = digits; d < 6; ++d) {
        fraction *= 10;
    }
    return whole * kMicro + fraction;
}

std::string MicroText(std::int64_t micro)
{
    std::string text = std::to_string(micro / kMicro);
    // Splits the value into whole and fraction; the inputs come from ParseMicro, so both parts are
    // non-negative.
    std::int64_t fraction = micro % kMicro;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // Restores the leading zeros that to_string drops: fraction 5 becomes "000005", that is
        // .000005.
        digits.insert(0, 6 - digits.size(), '0');
        // The fraction is non-zero, so this loop stops before the string is empty: "500000"
        // becomes "5".
        while (digits.back() == '0') {
            digits.pop_back();
        }
        text += "." + digits;
    }
    return text;
}

bool IsColourOption(std::string_view option)
{
    for (const std::string_view o : {"colouring", "gradient", "density", "density-scale", "gradient-offset", "interior", "shade"}) {
        if (o == option) {
            return true;
        }
    }
    return false;
}

// Each branch returns its error before it assigns anything, so a rejected value leaves the choice
// as it was.
std::optional<std::string> SetColourOption(ColourChoice& choice, std::string_view option, std::string_view value)
{
    const std::string quoted = "\"" + std::string(value) + "\"";
    if (option == "colouring") {
        const std::optional<ColouringKind> kind = ColouringFromName(value);
        if (!kind) {
            return "--colouring: " + quoted + " is not a colouring (palette, log, smooth or distance)";
        }
        choice.kind = *kind;
    } else if (option == "gradient") {
        if (!IsShellLiteralName(value)) {
            return "--gradient: " + quoted +
                   " is not a gradient name or file (letters, digits and . _ - + , : @ % / only, not starting with -)";
        }
        choice.gradient = std::string(value);
    } else if (option == "density") {
        const std::optional<std::int64_t> d = ParseMicro(value);
        // Zero is rejected here; the offset below must stay under one cycle, while the shade takes
        // any non-negative value.
        if (!d || *d == 0) {
            return "--density: " + quoted + " is not a density (a decimal above 0 and up to 10^9, at most 6 digits after the point)";
        }
        choice.density = *d;
    } else if (option == "density-scale") {
        if (value == "linear") {
            choice.scale = DensityScale::Linear;
        } else if (value == "log") {
            choice.scale = DensityScale::Log;
        } else {
            return "--density-scale: " + quoted + " is not a scale (linear or log)";
        }
    } else if (option == "gradient-offset") {
        const std::optional<std::int64_t> o = ParseMicro(value);
        if (!o || *o >= kMicro) {
            return "--gradient-offset: " + quoted + " is not an offset (a decimal from 0 to below 1)";
        }
        choice.offset = *o;
    } else if (option == "interior") {
        const std::optional<Colour> c = ParseHexColour(value);
        if (!c) {
            return "--interior: " + quoted + " is not a colour (RRGGBB, hexadecimal)";
        }
        choice.interior = *c;
    } else if (option == "shade") {
        const std::optional<std::int64_t> w = ParseMicro(value);
        if (!w) {
            return "--shade: " + quoted + " is not a width in pixels (a decimal, 0 for no shading)";
        }
        choice.shade = *w;
    } else {
        return "--" + std::string(option) + ": not a colouring option";
    }
    return std::nullopt;
}

// The gradient and density are printed whenever set, even to their kind's default, since empty and
// none are what mark them unset. The scale has only one non-default value, so it is written as the
// literal "log".
std::string ColourChoiceWords(const ColourChoice& choice)
{
    const ColourChoice defaults;
    std::string words;
    if (choice.kind != defaults.kind) {
        words += " --colouring " + std::string(ColouringName(choice.kind));
    }
    if (!choice.gradient.empty()) {
        words += " --gradient " + choice.gradient;
    }
    if (choice.density) {
        words += " --density " + MicroText(*choice.density);
    }
    if (choice.scale != defaults.scale) {
        words += " --density-scale log";
    }
    if (choice.offset != defaults.offset) {
        words += " --gradient-offset " + MicroText(choice.offset);
    }
    if (choice.interior != defaults.interior) {
        words += " --interior " + HexColour(choice.interior);
    }
    if (choice.shade != defaults.shade) {
        words += " --shade " + MicroText(choice.shade);
    }
    return words;
}

// Splits on single spaces only and skips empty tokens, so the leading space of each word from
// ColourChoiceWords is harmless. Values containing spaces cannot occur, since gradient names are
// limited to shell-literal characters.
std::optional<ColourChoice> ReadColourChoiceWords(std::string_view words, std::string* error)
{
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < words.size()) {
        while (i < words.size() && words[i] == ' ') {
            ++i;
        }
        const std::size_t start = i;
        while (i < words.size() && words[i] != ' ') {
            ++i;
        }
        if (i > start) {
            tokens.push_back(words.substr(start, i - start));
        }
    }
    ColourChoice choice;
    // Tokens go in option-value pairs; a repeated option is set again, so its later value wins.
    for (std::size_t t = 0; t < tokens.size(); t += 2) {
        const std::string_view token = tokens[t];
        // substr clamps its length, so this comparison works on a one-character token as well.
        if (token.substr(0, 2) != "--" || !IsColourOption(token.substr(2))) {
            if (error) {
                *error = "\"" + std::string(token) + "\" is not a colouring option";
            }
            return std::nullopt;
        }
        if (t + 1 >= tokens.size()) {
            if (error) {
                *error = std::string(token) + ": a value is missing";
            }
            return std::nullopt;
        }
        // The option is known by this point, so an error here comes only from a bad value.
        if (std::optional<std::string> e = SetColourOption(choice, token.substr(2), tokens[t + 1])) {
            if (error) {
                *error = *e;
            }
            return std::nullopt;
        }
    }
    // Empty words give the default choice, matching the "" that ColourChoiceWords writes for it.
    return choice;
}

}  // namespace vortane
