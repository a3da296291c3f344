// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "LogColouring.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vortane {

namespace {

constexpr int kStepsPerDoubling = 32;
constexpr std::int64_t kCycle = 256;
// The largest step: a count of 2^31 - 1 gives 1 + count = 2^31, step 32 * 31.
constexpr int kLastStep = kStepsPerDoubling * 31;

// The number of bits of m^32 (m >= 1), computed exactly: m is squared five times as a number
// of 32-bit words (at most 32 words for m <= 2^32).
int BitLengthOfPower32(std::uint64_t m)
{
    std::vector<std::uint32_t> words{static_cast<std::uint32_t>(m), static_cast<std::uint32_t>(m >> 32)};
    for (int squaring = 0; squaring < 5; ++squaring) {
        while (words.size() > 1 && words.back() == 0) {
            words.pop_back();
        }
        std::vector<std::uint32_t> square(2 * words.size(), 0);
        for (std::size_t i = 0; i < words.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < words.size(); ++j) {
                const std::uint64_t sum = static_cast<std::uint64_t>(words[i]) * words[j] + square[i + j] + carry;
                square[i + j] = static_cast<std::uint32_t>(sum);
                carry = sum >> 32;
            }
            std::size_t k = i + words.size();
            while (carry != 0) {
                const std::uint64_t sum = static_cast<std::uint64_t>(square[k]) + carry;
                square[k] = static_cast<std::uint32_t>(sum);
                carry = sum >> 32;
                ++k;
            }
        }
        words = std::move(square);
    }
    while (words.size() > 1 && words.back() == 0) {
        words.pop_back();
    }
    int bits = static_cast<int>(32 * (words.size() - 1));
    for (std::uint32_t top = words.back(); top != 0; top >>= 1) {
        ++bits;
    }
    return bits;
}

// m^32 >= 2^k exactly, that is 32 * log2(m) >= k.
bool ReachesStep(std::uint64_t m, int k)
{
    return BitLengthOfPower32(m) > k;
}

// threshold[k]: the smallest m >= 1 with m^32 >= 2^k, found by bisection on exact integer
// comparisons (no floating point, so every machine builds the same table). 2^(1/32) < 2, so
// each threshold lies between the one before and twice it.
using Thresholds = std::array<std::uint64_t, kLastStep + 1>;

Thresholds MakeThresholds()
{
    Thresholds threshold{};
    threshold[0] = 1;
    for (int k = 1; k <= kLastStep; ++k) {
        std::uint64_t low = threshold[k - 1];  // m^32 >= 2^(k-1); may or may not reach 2^k
        std::uint64_t high = 2 * threshold[k - 1];  // reaches 2^k
        while (low < high) {
            const std::uint64_t middle = low + (high - low) / 2;
            if (ReachesStep(middle, k)) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        threshold[k] = low;
    }
    return threshold;
}

const Thresholds& StepThresholds()
{
    static const Thresholds threshold = MakeThresholds();
    return threshold;
}

// A triangle wave over the cycle: 0 at position 0, 255 halfway, back to 0.
std::uint32_t Triangle(std::int64_t position)
{
    const std::int64_t p = ((position % kCycle) + kCycle) % kCycle;
    const std::int64_t rising = p < kCycle / 2 ? p : kCycle - 1 - p;
    return static_cast<std::uint32_t>(rising * 2 + rising / 64);  // 0..255
}

}  // namespace

int LogBandStep(std::int32_t count)
{
    const std::uint64_t m = static_cast<std::uint64_t>(std::max<std::int32_t>(count, 0)) + 1;
    const Thresholds& threshold = StepThresholds();
    return static_cast<int>(std::upper_bound(threshold.begin(), threshold.end(), m) - threshold.begin()) - 1;
}

Colour LogBandColour(std::int32_t count, std::int32_t limit, std::int32_t offset, Channels channels)
{
    if (count >= limit) {
        return clBlack;
    }
    const std::int64_t p = static_cast<std::int64_t>(LogBandStep(count)) + offset;
    const std::uint32_t red = channels.R ? Triangle(p) : 0;
    const std::uint32_t green = channels.G ? Triangle(p + kCycle / 3) : 0;
    const std::uint32_t blue = channels.B ? Triangle(p + 2 * kCycle / 3) : 0;
    return red | (green << 8) | (blue << 16);
}

Colour ExploreColour(ColouringKind kind, PlaneKind plane, std::int32_t count, std::int32_t limit,
                     std::int32_t offset, Channels channels)
{
    if (kind == ColouringKind::Log) {
        return LogBandColour(count, limit, offset, channels);
    }
    return EscapeColour(plane, count, limit, offset, channels);
}

}  // namespace vortane
