// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "LinearLight.h"

#include <cmath>

namespace vortane {

namespace {

constexpr double kLinearScale = 65535.0;

std::array<std::uint32_t, 256> MakeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const double v = c / 255.0;
        // For c = 10, c / 255 is about 0.0392, below 0.04045, so the linear segment applies.
        const double linear = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        table[static_cast<std::size_t>(c)] = static_cast<std::uint32_t>(std::lround(linear * kLinearScale));
    }
    return table;
}

}  // namespace

const std::array<std::uint32_t, 256>& LinearTable()
{
    // Built on first use; C++ initialises a local static once, even with concurrent callers.
    static const std::array<std::uint32_t, 256> table = MakeTable();
    return table;
}

std::uint8_t NearestCode(std::uint64_t sum, std::uint32_t samples)
{
    const auto& table = LinearTable();
    // The largest code whose linear value times n does not exceed the sum (code 0 at least).
    int low = 0;
    int high = 255;
    while (low < high) {
        // Rounding mid up lets low = mid make progress; the loop ends with low the largest code
        // whose value times samples is at most sum, at least 0 since Linear(0) is 0.
        const int mid = (low + high + 1) / 2;
        if (std::uint64_t{table[static_cast<std::size_t>(mid)]} * samples <= sum) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    // Code 255 has no code above it to compare with.
    if (low == 255) {
        return 255;
    }
    const std::uint64_t below = sum - std::uint64_t{table[static_cast<std::size_t>(low)]} * samples;
    const std::uint64_t above = std::uint64_t{table[static_cast<std::size_t>(low) + 1]} * samples - sum;
    // Strict comparison: on a tie the lower code wins.
    return static_cast<std::uint8_t>(above < below ? low + 1 : low);
}

}  // namespace vortane
