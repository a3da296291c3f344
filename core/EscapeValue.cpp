// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "EscapeValue.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "PowerMap.h"
#include "SmoothValueRule.h"

namespace vortane {

namespace smooth_rule {

// Reciprocals of log2 d for LogBase, found by dividing 2^94 by Log2OfFixed(d * kFixedOne) in
// 128-bit integers; with a Q32 logarithm, d = 2 gives 2^32 and an entry of 2^62. Entries below
// kMinDegree stay 0, so d must already lie in kMinDegree..kMaxDegree.
std::int64_t InverseLog2(int d)
{
    // Filled once on first use; a function-local static has thread-safe initialisation, so
    // concurrent first calls build it once.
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

}  // namespace smooth_rule

namespace {

using namespace smooth_rule;

// log_d(log2 |z_m|) in Q32 from |z_m|^2 = s.
std::int64_t SmoothFraction(int d, Real s)
{
    // Halving log2 of |z|^2 gives log2|z|; for s = 4 that is 1, whose logarithm is 0, so the
    // fraction is 0 at the escape radius.
    const std::int64_t log2Modulus = Log2Fixed(s) / 2;  // log2|z_m| >= 1
    return LogBase(d, Log2OfFixed(log2Modulus));
}

// The final values as the extras of each pixel hold them.
struct ExtrasFinals {
    // Gives SmoothValuesOf the final x, y and extra steps of pixel k straight from the span, with
    // no copy.
    std::span<const OrbitExtras> extras;
    const Real& X(std::size_t k) const { return extras[k].x; }
    const Real& Y(std::size_t k) const { return extras[k].y; }
    std::int32_t ExtraSteps(std::size_t k) const { return extras[k].extraSteps; }
};

}  // namespace

std::int64_t SmoothValue(int degree, std::int32_t count, std::int32_t limit, const OrbitExtras& extras)
{
    // Interior pixels skip every logarithm: a limit of 1000 gives 1000 * 2^32.
    if (count >= limit) {
        return std::int64_t{limit} * kFixedOne;
    }
    // SmoothSquare fills s and reports whether the final point lies outside the disc; an orbit
    // that did not get out passes a fraction of 0 to SmoothOf.
    Real s = 0;
    const bool escaped = SmoothSquare(extras.x, extras.y, s);
    return SmoothOf(count, limit, extras.extraSteps, escaped, escaped ? SmoothFraction(ClampDegree(degree), s) : 0);
}

void SmoothValues(int degree, std::span<const std::int32_t> counts, std::int32_t limit,
                  std::span<const OrbitExtras> extras, std::span<std::int64_t> out)
{
    SmoothValuesOf(degree, counts, limit, ExtrasFinals{extras}, [&](std::size_t k, std::int64_t nu) { out[k] = nu; });
}

std::int64_t DistanceEstimate(std::int32_t count, std::int32_t limit, const OrbitExtras& e, Real pixelSpacing)
{
    // A negative count, such as kStoppedCount, has no estimate, the same as an interior pixel.
    if (count >= limit || count < 0) {
        return 0;
    }
    const Real s = e.x * e.x + e.y * e.y;
    // Written as negated comparisons so that a NaN modulus also returns 0; s above LDBL_MAX is an
    // infinite modulus.
    if (!(s >= 4) || !(s <= LDBL_MAX)) {
        return 0;
    }
    const Real largest = std::fmax(std::fabs(e.dx), std::fabs(e.dy));
    if (!(largest <= LDBL_MAX)) {
        return 0;  // the derivative overflowed: the pixel is on the boundary as far as we can tell
    }
    // A zero derivative would divide by zero below; the pixel counts as as far from the set as the
    // scale can show.
    if (largest == 0) {
        return kMaxDistance;
    }
    // Dividing both parts by 2^ilogb(largest) puts the larger one in [1, 2), so the squares cannot
    // overflow: dx = 2^5000, dy = 0 gives scale 5000 and dzScaled = 1.
    const int scale = std::ilogb(largest);
    const Real sx = std::scalbn(e.dx, -scale);
    const Real sy = std::scalbn(e.dy, -scale);
    const Real dzScaled = std::sqrt(sx * sx + sy * sy);
    const Real modulus = std::sqrt(s);
    // ln|z| = (log2(s) / 2) * ln 2, from log2(s) in Q32: log2(s) * 2^-33 * ln 2.
    constexpr Real kLn2 = 0.693147180559945309417232121458176568L;
    // 8589934592 is 2^33: 2^32 undoes the Q32 format and 2 halves log2 of |z|^2. For s = 16: 4 *
    // 2^32 * 2^-33 * ln 2 = ln 4 = ln|z|.
    const Real lnModulus = static_cast<Real>(Log2Fixed(s)) * (kLn2 / 8589934592.0L);
    const Real scaled = ((modulus * 0.5L) * lnModulus) / dzScaled;
    // Dividing by 2^scale puts back the derivative's true size; dividing by the spacing turns
    // plane units into pixels.
    const Real pixels = std::scalbn(scaled, -scale) / std::fabs(pixelSpacing);
    if (!(pixels >= 0)) {
        return 0;
    }
    // 2^30 pixels in Q32 is 2^62, kMaxDistance, so the saturation and the cap agree.
    if (!(pixels < 1073741824.0L)) {  // 2^30
        return kMaxDistance;
    }
    // The conversion to Q32 truncates toward zero.
    return static_cast<std::int64_t>(pixels * 4294967296.0L);
}

}  // namespace vortane
