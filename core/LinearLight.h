// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <array>
#include <cstdint>

namespace vortane {

// 8-bit sRGB channel values in linear light and back, for averaging pixels as light adds up
// rather than as their codes do.
//
// Linear(c) is the sRGB transfer function of c / 255 (c / 255 / 12.92 up to 0.04045, else
// ((c / 255 + 0.055) / 1.055)^2.4) in units of 1/65535, rounded to the nearest integer: a
// strictly increasing table from 0 to 65535.
//
// The mean of n samples whose linear values add up to `sum` becomes the 8-bit code whose
// linear value is nearest to the mean, i.e. the c with the smallest |Linear(c) * n - sum|,
// the lower code on a tie. All in integers, so the result is the same everywhere; n equal
// samples give back their own code.
const std::array<std::uint32_t, 256>& LinearTable();

inline std::uint32_t Linear(std::uint8_t code)
{
    return LinearTable()[code];
}

std::uint8_t NearestCode(std::uint64_t sum, std::uint32_t samples);

}  // namespace vortane
