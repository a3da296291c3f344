// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <array>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>

#include "ExtendedReal.h"

namespace vortane::test {

// The 80 significant bits of an extended real (sign, exponent, significand), so that tests
// compare bit patterns rather than approximate values.
inline std::array<unsigned char, 10> Bits(Real value)
{
    std::array<unsigned char, 10> bits{};
    std::memcpy(bits.data(), &value, bits.size());
    return bits;
}

inline std::string Hex(Real value)
{
    std::ostringstream out;
    const auto bits = Bits(value);
    for (int i = 9; i >= 0; --i) {
        out << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(bits[static_cast<std::size_t>(i)]);
    }
    return out.str();
}

}  // namespace vortane::test
