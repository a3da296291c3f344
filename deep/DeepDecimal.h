// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vortane::deep {

// The most digits a decimal may have (before and after the point together, leading zeros
// not counted), and the widest
// decimal order of magnitude of a non-zero value: |value| lies within 10^-kMaxDecimalOrder
// and 10^(kMaxDecimalOrder + 1). Longer or wider texts are refused with a reason.
inline constexpr std::size_t kMaxDecimalDigits = 10000;
inline constexpr std::int64_t kMaxDecimalOrder = 10000;

// A decimal number held exactly: (-1)^negative * digits * 10^exponent, digits without
// leading or trailing zeros ("" for zero, which is never negative).
struct DeepDecimal {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;

    bool IsZero() const { return digits.empty(); }
    bool IsPositive() const { return !IsZero() && !negative; }
    // The decimal order of magnitude, floor(log10 |value|); 0 for zero.
    std::int64_t Order() const;
    // A text that gives the same value back, "-123e-5" or "0".
    std::string Text() const;
    bool operator==(const DeepDecimal&) const = default;
};

// A decimal as typed: [+-]? (digits [.] digits? | . digits) ([eE] [+-]? digits)?, with at most
// kMaxDecimalDigits digits and an order of magnitude within kMaxDecimalOrder. Anything else
// (blanks, hexadecimal, NaN and infinity spellings, garbage) gives no value and the reason.
struct DecimalReading {
    std::optional<DeepDecimal> value;
    std::string error;
};
DecimalReading ReadDeepDecimal(std::string_view text);

}  // namespace vortane::deep
