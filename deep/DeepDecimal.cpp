// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "DeepDecimal.h"

#include <algorithm>
#include <cctype>

namespace vortane::deep {

namespace {

// A plain range test on the character code, so the accepted digits do not depend on the locale.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    // Each byte is cast to unsigned char before std::tolower, which keeps the call defined for
    // bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool IsNonFiniteSpelling(std::string_view text)
{
    std::string t = Lower(text);
    // Only one leading sign is dropped, so "-inf" and "+NaN" are caught here, while "--inf" falls
    // through to the generic refusal.
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        t.erase(0, 1);
    }
    // Matching is by prefix, so "infinity" and "nan(1)" also get the non-finite reason rather than
    // "unexpected character".
    return t.starts_with("nan") || t.starts_with("inf") || t.starts_with("snan") || t.starts_with("qnan");
}

DecimalReading Refuse(std::string error)
{
    return DecimalReading{std::nullopt, std::move(error)};
}

}  // namespace

std::int64_t DeepDecimal::Order() const
{
    // The value's exponent plus the digit count less one: 123e-1 (12.3) has order -1 + 3 - 1 = 1.
    return IsZero() ? 0 : exponent + static_cast<std::int64_t>(digits.size()) - 1;
}

std::string DeepDecimal::Text() const
{
    if (IsZero()) {
        return "0";
    }
    // Zero has already returned, so a sign is written only for a non-zero value.
    std::string text = negative ? "-" : "";
    text += digits;
    if (exponent != 0) {
        text += "e" + std::to_string(exponent);
    }
    return text;
}

DecimalReading ReadDeepDecimal(std::string_view text)
{
    if (text.empty()) {
        return Refuse("an empty number");
    }
    // Checked before parsing, so these spellings get their own reason instead of failing at their
    // first letter.
    if (IsNonFiniteSpelling(text)) {
        return Refuse("not a finite number: NaN and infinity are refused");
    }
    std::size_t at = 0;
    DeepDecimal value;
    if (text[at] == '+' || text[at] == '-') {
        value.negative = text[at] == '-';
        ++at;
    }
    std::string mantissa;
    std::int64_t fractionDigits = 0;
    while (at < text.size() && IsDigit(text[at])) {
        mantissa += text[at++];
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) {
            mantissa += text[at++];
            ++fractionDigits;
        }
    }
    // A lone sign, a lone point or a text that starts with 'e' leaves no mantissa digits.
    if (mantissa.empty()) {
        return Refuse("not a decimal number (digits with an optional point and exponent)");
    }
    // Leading zeros are not counted, so a long run of them is caught by the order bound.
    const std::size_t lead = std::min(mantissa.find_first_not_of('0'), mantissa.size());
    // Trailing zeros still count here: "1" followed by 10000 zeros is refused, although it would
    // normalise to a single digit.
    if (mantissa.size() - lead > kMaxDecimalDigits) {
        return Refuse("a number of more than " + std::to_string(kMaxDecimalDigits) + " digits");
    }
    std::int64_t exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            negativeExponent = text[at] == '-';
            ++at;
        }
        std::size_t expDigits = 0;
        while (at < text.size() && IsDigit(text[at])) {
            // Beyond 10^12 the order bound refuses the value anyway; stop growing there.
            if (exponent < 1'000'000'000'000) {
                exponent = exponent * 10 + (text[at] - '0');
            }
            ++at;
            ++expDigits;
        }
        // "1e" and "1e+" are refused rather than read as exponent 0.
        if (expDigits == 0) {
            return Refuse("not a decimal number: an exponent without digits");
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    // Any character left over, such as a blank, a second point or a hex letter, refuses the whole
    // text.
    if (at != text.size()) {
        return Refuse("not a decimal number: unexpected '" + std::string(1, text[at]) + "'");
    }
    // Normalise: no leading zeros, trailing zeros moved into the exponent.
    const std::size_t first = mantissa.find_first_not_of('0');
    // An all-zero mantissa reads as the default zero, so "-0.00e7" loses both its sign and its
    // exponent.
    if (first == std::string::npos) {
        return DecimalReading{DeepDecimal{}, {}};
    }
    mantissa.erase(0, first);
    const std::size_t last = mantissa.find_last_not_of('0');
    // Trace "12.300": the mantissa is "12300" with fractionDigits 3 and last = 2, so trailing = 5
    // - 1 - 2 = 2. The digits become "123" with exponent 0 - 3 + 2 = -1.
    const std::int64_t trailing = static_cast<std::int64_t>(mantissa.size() - 1 - last);
    mantissa.erase(last + 1);
    value.digits = std::move(mantissa);
    value.exponent = exponent - fractionDigits + trailing;
    // The bound is checked after normalisation, so "1e10001" (order 10001) is refused here
    // although its digit count is small.
    if (value.Order() > kMaxDecimalOrder || value.Order() < -kMaxDecimalOrder) {
        return Refuse("a number beyond 1e" + std::to_string(kMaxDecimalOrder) + " or below 1e-" +
                      std::to_string(kMaxDecimalOrder) + " in magnitude");
    }
    return DecimalReading{std::move(value), {}};
}

}  // namespace vortane::deep
