// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "EscapeValue.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "PowerMap.h"

namespace vortane {

namespace {

// 2^94 / log2(d)_Q32 = 1 / log2(d) in Q62, for d = 3, 5, 6 (2 and 4 divide exactly).
std::int64_t InverseLog2(int d)
{
    static const std::array<std::int64_t, kMaxDegree + 1> table = [] {
        std::array<std::int64_t, kMaxDegree + 1> t{};
        for (int k = kMinDegree; k <= kMaxDegree; ++k) {
            const std::int64_t log2d = Log2OfFixed(std::int64_t{k} * kFixedOne);
            t[static_cast<std::size_t>(k)] = static_cast<std::int64_t>((static_cast<unsigned __int128>(1) << 94) /
                                                                       static_cast<unsigned __int128>(log2d));
        }
        return t;
    }();
    return table[static_cast<std::size_t>(d)];
}

// log_d(v) for v in Q32.
std::int64_t LogBase(int d, std::int64_t log2v)
{
    if (d == 2) {
        return log2v;
    }
    if (d == 4) {
        return log2v / 2;
    }
    return static_cast<std::int64_t>((static_cast<__int128>(log2v) * InverseLog2(d)) >> 62);
}

}  // namespace

namespace {

// |z_m|^2 of an escaped pixel from its final value, and whether it is one the smooth value is
// taken of: escaped (>= 4) and within the format.
bool SmoothSquare(Real x, Real y, Real& s)
{
    s = x * x + y * y;
    return s >= 4 && s <= LDBL_MAX;
}

// log_d(log2 |z_m|) in Q32 from |z_m|^2 = s.
std::int64_t SmoothFraction(int d, Real s)
{
    const std::int64_t log2Modulus = Log2Fixed(s) / 2;  // log2|z_m| >= 1
    return LogBase(d, Log2OfFixed(log2Modulus));
}

// The smooth value from its parts; `fraction` is only looked at for an escaped pixel.
std::int64_t SmoothOf(std::int32_t count, std::int32_t limit, std::int32_t extraSteps, bool escaped,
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

// SmoothValue of every pixel of a column, whatever holds the final values: finals.X(k),
// finals.Y(k), finals.ExtraSteps(k) of pixel k, looked at only for counts below the limit.
// In chunks: first the squares of the escaped pixels, gathered (no branch on the pixel),
// then each logarithm of all of them in a loop of its own (FixedLog2.h), so that the
// integer work of neighbouring pixels overlaps, then the values from their parts.
template <typename Finals>
void SmoothValuesOf(int degree, std::span<const std::int32_t> counts, std::int32_t limit, const Finals& finals,
                    std::span<std::int64_t> out)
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
            out[base + k] = SmoothOf(count, limit, count < limit ? finals.ExtraSteps(base + k) : 0, escaped[k],
                                     escaped[k] ? fraction[k] : 0);
        }
    }
}

// The final values as the extras of each pixel hold them.
struct ExtrasFinals {
    std::span<const OrbitExtras> extras;
    const Real& X(std::size_t k) const { return extras[k].x; }
    const Real& Y(std::size_t k) const { return extras[k].y; }
    std::int32_t ExtraSteps(std::size_t k) const { return extras[k].extraSteps; }
};

// The final values in arrays of their own.
struct ArrayFinals {
    const Real* x;
    const Real* y;
    const std::int32_t* extraSteps;
    const Real& X(std::size_t k) const { return x[k]; }
    const Real& Y(std::size_t k) const { return y[k]; }
    std::int32_t ExtraSteps(std::size_t k) const { return extraSteps[k]; }
};

}  // namespace

std::int64_t SmoothValue(int degree, std::int32_t count, std::int32_t limit, const OrbitExtras& extras)
{
    if (count >= limit) {
        return std::int64_t{limit} * kFixedOne;
    }
    Real s = 0;
    const bool escaped = SmoothSquare(extras.x, extras.y, s);
    return SmoothOf(count, limit, extras.extraSteps, escaped, escaped ? SmoothFraction(ClampDegree(degree), s) : 0);
}

void SmoothValues(int degree, std::span<const std::int32_t> counts, std::int32_t limit,
                  std::span<const OrbitExtras> extras, std::span<std::int64_t> out)
{
    SmoothValuesOf(degree, counts, limit, ExtrasFinals{extras}, out);
}

void SmoothValues(int degree, std::span<const std::int32_t> counts, std::int32_t limit, const Real* finalX,
                  const Real* finalY, const std::int32_t* extraSteps, std::span<std::int64_t> out)
{
    SmoothValuesOf(degree, counts, limit, ArrayFinals{finalX, finalY, extraSteps}, out);
}

std::int64_t DistanceEstimate(std::int32_t count, std::int32_t limit, const OrbitExtras& e, Real pixelSpacing)
{
    if (count >= limit || count < 0) {
        return 0;
    }
    const Real s = e.x * e.x + e.y * e.y;
    if (!(s >= 4) || !(s <= LDBL_MAX)) {
        return 0;
    }
    const Real largest = std::fmax(std::fabs(e.dx), std::fabs(e.dy));
    if (!(largest <= LDBL_MAX)) {
        return 0;  // the derivative overflowed: the pixel is on the boundary as far as we can tell
    }
    if (largest == 0) {
        return kMaxDistance;
    }
    const int scale = std::ilogb(largest);
    const Real sx = std::scalbn(e.dx, -scale);
    const Real sy = std::scalbn(e.dy, -scale);
    const Real dzScaled = std::sqrt(sx * sx + sy * sy);
    const Real modulus = std::sqrt(s);
    // ln|z| = (log2(s) / 2) * ln 2, from log2(s) in Q32: log2(s) * 2^-33 * ln 2.
    constexpr Real kLn2 = 0.693147180559945309417232121458176568L;
    const Real lnModulus = static_cast<Real>(Log2Fixed(s)) * (kLn2 / 8589934592.0L);
    const Real scaled = ((modulus * 0.5L) * lnModulus) / dzScaled;
    const Real pixels = std::scalbn(scaled, -scale) / std::fabs(pixelSpacing);
    if (!(pixels >= 0)) {
        return 0;
    }
    if (!(pixels < 1073741824.0L)) {  // 2^30
        return kMaxDistance;
    }
    return static_cast<std::int64_t>(pixels * 4294967296.0L);
}

}  // namespace vortane
