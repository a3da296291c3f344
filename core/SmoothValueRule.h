// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

// The smooth value's rule (EscapeValue.h) over a column, whatever holds its final values and
// wherever the values go: SmoothValues and the smooth samples made straight from the kept
// escape states (MakeSmoothSamples) share it, so that both give the same bits.

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <span>

#include "ExtendedReal.h"
#include "FixedLog2.h"
#include "PowerMap.h"

namespace vortane::smooth_rule {

// 2^94 / log2(d)_Q32 = 1 / log2(d) in Q62, for d = 3, 5, 6 (2 and 4 divide exactly).
std::int64_t InverseLog2(int d);

// log_d(v) for v in Q32.
inline std::int64_t LogBase(int d, std::int64_t log2v)
{
    if (d == 2) {
        return log2v;
    }
    if (d == 4) {
        return log2v / 2;
    }
    return static_cast<std::int64_t>((static_cast<__int128>(log2v) * InverseLog2(d)) >> 62);
}

// |z_m|^2 of an escaped pixel from its final value, and whether it is one the smooth value is
// taken of: escaped (>= 4) and within the format.
inline bool SmoothSquare(Real x, Real y, Real& s)
{
    s = x * x + y * y;
    return s >= 4 && s <= LDBL_MAX;
}

// The smooth value from its parts; `fraction` is only looked at for an escaped pixel.
inline std::int64_t SmoothOf(std::int32_t count, std::int32_t limit, std::int32_t extraSteps, bool escaped,
                             std::int64_t fraction)
{
    if (count >= limit) {
        return std::int64_t{limit} * kFixedOne;
    }
    if (!escaped) {
        // Not escaped (a count below 0) or beyond the format: the count's own step.
        return std::int64_t{count < 0 ? 0 : count} * kFixedOne;
    }
    // Counts beyond 2^31 - 2 (limits near the largest) saturate, so that nu stays in range.
    constexpr std::int64_t kMostSteps = (std::int64_t{1} << 31) - 2;
    const std::int64_t m = std::int64_t{count} + extraSteps;
    return std::min(m + 1, kMostSteps) * kFixedOne - fraction;
}

// The final values in arrays of their own (the kept escape states).
struct ArrayFinals {
    const Real* x;
    const Real* y;
    const std::int32_t* extraSteps;
    const Real& X(std::size_t k) const { return x[k]; }
    const Real& Y(std::size_t k) const { return y[k]; }
    std::int32_t ExtraSteps(std::size_t k) const { return extraSteps[k]; }
};

// SmoothValue of every pixel k of a column, given to put(k, nu), whatever holds the final
// values: finals.X(k), finals.Y(k), finals.ExtraSteps(k), looked at only for counts below
// the limit. In chunks: first the squares of the escaped pixels, gathered (no branch on the
// pixel), then each logarithm of all of them in a loop of its own (FixedLog2.h), so that the
// integer work of neighbouring pixels overlaps, then the values from their parts.
template <typename Finals, typename Put>
void SmoothValuesOf(int degree, std::span<const std::int32_t> counts, std::int32_t limit, const Finals& finals,
                    Put&& put)
{
    constexpr std::size_t kChunk = 64;
    const int d = ClampDegree(degree);
    Real square[kChunk];
    std::uint8_t escapedAt[kChunk];
    std::int64_t log2Square[kChunk];
    std::int64_t fraction[kChunk];
    bool escaped[kChunk];
    for (std::size_t base = 0; base < counts.size(); base += kChunk) {
        const std::size_t n = std::min(kChunk, counts.size() - base);
        std::size_t m = 0;
        for (std::size_t k = 0; k < n; ++k) {
            escaped[k] = counts[base + k] < limit && SmoothSquare(finals.X(base + k), finals.Y(base + k), square[m]);
            escapedAt[m] = static_cast<std::uint8_t>(k);
            m += escaped[k] ? 1 : 0;
        }
        Log2FixedOfEach(std::span<const Real>(square, m), log2Square);
        for (std::size_t j = 0; j < m; ++j) {
            log2Square[j] /= 2;  // log2|z_m| >= 1
        }
        Log2OfFixedOfEach(std::span<const std::int64_t>(log2Square, m), log2Square);
        for (std::size_t j = 0; j < m; ++j) {
            fraction[escapedAt[j]] = LogBase(d, log2Square[j]);
        }
        for (std::size_t k = 0; k < n; ++k) {
            const std::int32_t count = counts[base + k];
            put(base + k, SmoothOf(count, limit, count < limit ? finals.ExtraSteps(base + k) : 0, escaped[k],
                                   escaped[k] ? fraction[k] : 0));
        }
    }
}

}  // namespace vortane::smooth_rule
