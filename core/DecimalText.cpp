// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "DecimalText.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace vortane {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips the decimal digits from `at`; returns how many there were.
std::size_t SkipDigits(std::string_view text, std::size_t& at)
{
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at - start;
}

// Digits with an optional sign, decimal point and exponent, at least one digit before the
// exponent: [+-]? (digits [.] digits? | . digits) ([eE] [+-]? digits)?. Checked first so that
// strtold's other forms (hex, nan, inf, leading blanks) never get through. One pass, no
// backtracking and no recursion, so any length is fine.
bool IsDecimalSyntax(std::string_view text)
{
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    std::size_t mantissaDigits = SkipDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissaDigits += SkipDigits(text, at);
    }
    if (mantissaDigits == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        if (SkipDigits(text, at) == 0) {
            return false;
        }
    }
    return at == text.size();
}

// The "C" locale, whose decimal point is always '.', independent of the user's settings.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

std::optional<Real> ParseDecimal(std::string_view text)
{
    if (!IsDecimalSyntax(text)) {
        return std::nullopt;
    }
    const std::string string(text);
    char* end = nullptr;
    const Real value = strtold_l(string.c_str(), &end, CLocale());
    if (end != string.c_str() + string.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<DecimalPair> ParseDecimalPair(std::string_view text)
{
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const auto x = ParseDecimal(text.substr(0, comma));
    const auto y = ParseDecimal(text.substr(comma + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return DecimalPair{*x, *y};
}

}  // namespace vortane
