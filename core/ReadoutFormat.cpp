// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ReadoutFormat.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vortane {

namespace {

// The magnitude is first written with this many significant decimal digits.
constexpr int kDecimalDigits = 18;
// Exponents (value = 0.d1d2... x 10^E) below this use scientific notation.
constexpr int kLowestFixedExponent = -3;

struct DecimalDigits {
    std::string digits;  // d1 d2 ... dm, no trailing zeros
    int exponent = 0;    // E with |value| = 0.d1...dm x 10^E
};

// The texts of the values that have no digits, as the general format writes them.
constexpr const char* kInfinityText = "INF";
constexpr const char* kNotANumberText = "NAN";

// The magnitude (finite and positive) to 18 significant digits (rounded to nearest by the C
// library).
DecimalDigits ToDecimal(Real magnitude)
{
    // "d.ddddddddddddddddde+XXXX" takes at most 25 characters for any finite extended real.
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*Le", kDecimalDigits - 1, magnitude);
    const std::string_view text(buffer, static_cast<std::size_t>(std::clamp(length, 0, int{sizeof buffer} - 1)));
    const std::size_t e = text.find('e');
    DecimalDigits result;
    for (const char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            result.digits.push_back(c);
        }
    }
    if (result.digits.empty()) {
        result.digits.push_back('0');
    }
    result.exponent = (e == std::string_view::npos ? 0 : std::atoi(buffer + e + 1)) + 1;
    return result;
}

// Rounds the digit string to `precision` digits, a digit of 5 or more after them rounding
// up in magnitude (half away from zero); a carry out of the first digit gives "1" and
// raises the exponent. Trailing zeros are dropped.
void RoundDigits(DecimalDigits& d, int precision)
{
    if (static_cast<int>(d.digits.size()) > precision) {
        const bool up = d.digits[precision] >= '5';
        d.digits.resize(precision);
        if (up) {
            int i = precision - 1;
            while (i >= 0 && d.digits[i] == '9') {
                d.digits[i] = '0';
                --i;
            }
            if (i < 0) {
                d.digits.assign(1, '1');
                d.exponent += 1;
            } else {
                d.digits[i] += 1;
            }
        }
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
    }
}

}  // namespace

std::string FormatReadout(Real value, int precision, std::string_view decimalSeparator)
{
    // Classified before any comparison, so that no NaN reaches one.
    if (std::isnan(value)) {
        return kNotANumberText;
    }
    if (std::isinf(value)) {
        return std::string(std::signbit(value) ? "-" : "") + kInfinityText;
    }
    // At least one digit, and no more than the decimal form has.
    precision = std::clamp(precision, 1, kDecimalDigits);
    const Real magnitude = std::fabs(value);
    if (magnitude == 0 || magnitude < LDBL_MIN) {
        return "0";
    }
    DecimalDigits d = ToDecimal(magnitude);
    RoundDigits(d, precision);
    const int m = static_cast<int>(d.digits.size());
    const int e = d.exponent;

    std::string text = value < 0 ? "-" : "";
    if (e > precision || e < kLowestFixedExponent) {
        text += d.digits[0];
        if (m > 1) {
            text += decimalSeparator;
            text += d.digits.substr(1);
        }
        text += 'E';
        text += std::to_string(e - 1);  // "-" only for a negative exponent, never "+"
    } else if (e > 0) {
        if (m <= e) {
            text += d.digits;
            text.append(e - m, '0');
        } else {
            text += d.digits.substr(0, e);
            text += decimalSeparator;
            text += d.digits.substr(e);
        }
    } else {
        text += '0';
        text += decimalSeparator;
        text.append(-e, '0');
        text += d.digits;
    }
    return text;
}

}  // namespace vortane
