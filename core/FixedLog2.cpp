// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "FixedLog2.h"

#include <array>
#include <bit>
#include <cstring>

namespace vortane {

namespace {

using U128 = unsigned __int128;
using I128 = __int128;

// log2(f / 2^63) in Q62 by repeated squaring: each squaring of a number in [1, 2) doubles its
// logarithm, and the integer part of that (0 or 1, whether the square reached 2) is the next
// bit. Slow (62 dependent multiplications) but exact to the truncation of each square, which
// is why the table below is made with it, at compile time.
constexpr std::uint64_t Log2BySquaring(std::uint64_t f)
{
    std::uint64_t x = f;
    std::uint64_t bits = 0;
    for (int i = 0; i < 62; ++i) {
        const U128 square = U128{x} * x;  // Q126, in [1, 4)
        bits <<= 1;
        if (square >> 127) {
            bits |= 1;
            x = static_cast<std::uint64_t>(square >> 64);
        } else {
            x = static_cast<std::uint64_t>(square >> 63);
        }
    }
    return bits;
}

// r_j = 2^74 / (2049 + 2j) = 2^63 / (1 + (j + 1/2) / 1024), truncated; below 2^63. The
// logarithms below are of these truncated values, so the truncation costs nothing in accuracy.
constexpr std::uint64_t Reciprocal(int j)
{
    return static_cast<std::uint64_t>((U128{1} << 74) / static_cast<unsigned>(2049 + 2 * j));
}

// 1 / ln 2 in Q62: 1.442695040888963407359924681001892137...
constexpr std::int64_t kQ62InvLn2 = 6653256548922161246;  // round(2^62 / ln 2)

// The series below stops after its cube. What it leaves out, (u^4/4 - u^5/5 + u^6/6 ...) / ln 2,
// is positive for |u| < 1, so it would lift the result above the exact logarithm; each table
// value is lowered by a bound of it over its interval, where |u| <= h = 1 / (2049 + 2j):
// h^4 / (4 ln 2) rounded up, widened by 2^-10 for the higher powers, plus 4 units for the
// roundings of the products that can go upwards (less than one unit of 2^-62 in all). The
// result is then never above the exact logarithm, and at most 2^-45.4 below it (j = 0).
constexpr std::int64_t SeriesBound(int j)
{
    const std::uint64_t d = static_cast<std::uint64_t>(2049 + 2 * j);
    const std::uint64_t bound = static_cast<std::uint64_t>(kQ62InvLn2) / 4 / (d * d * d * d) + 1;
    return static_cast<std::int64_t>(bound + bound / 1024 + 4);
}

// One interval's reciprocal and logarithm side by side: one cache line serves both loads.
struct Entry {
    std::uint64_t reciprocal;
    std::int64_t log2Inverse;  // log2(2^63 / r_j) in Q62, less SeriesBound(j)
};

constexpr int kEntries = 1024;  // picked by the significand's top 10 fraction bits

constexpr std::array<Entry, kEntries> MakeTable()
{
    std::array<Entry, kEntries> t{};
    for (int j = 0; j < kEntries; ++j) {
        const std::uint64_t r = Reciprocal(j);
        // 2^63 / r_j as a Q63 number in [1, 2): 2^126 / r_j, truncated (downwards, as the
        // squaring's own truncations are).
        const std::uint64_t inverse = static_cast<std::uint64_t>((U128{1} << 126) / r);
        t[static_cast<std::size_t>(j)] = {r, static_cast<std::int64_t>(Log2BySquaring(inverse)) - SeriesBound(j)};
    }
    return t;
}

constexpr std::array<Entry, kEntries> kTable = MakeTable();

// log2(1 + u) = u (a1 + u (a2 + u a3)), the first three terms of ln(1 + u) / ln 2, in Q62.
constexpr std::int64_t kA1 = kQ62InvLn2;         // 1 / ln 2
constexpr std::int64_t kA2 = -(kQ62InvLn2 / 2);  // -1 / (2 ln 2)
constexpr std::int64_t kA3 = kQ62InvLn2 / 3;     // 1 / (3 ln 2)

// a * b / 2^63, rounded down: a Q63 number times a Q62 one gives a Q62 one.
constexpr std::int64_t MulQ63(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>((I128{a} * b) >> 63);
}

}  // namespace

namespace {

inline std::int64_t Log2SignificandInline(std::uint64_t f)
{
    if (f == std::uint64_t{1} << 63) {
        return 0;  // powers of two exactly
    }
    const Entry& e = kTable[static_cast<std::size_t>(f >> 53) & (kEntries - 1)];
    const std::uint64_t y = static_cast<std::uint64_t>((U128{f} * e.reciprocal) >> 63);
    const std::int64_t u = static_cast<std::int64_t>(y - (std::uint64_t{1} << 63));  // Q63, |u| < 2^52
    return e.log2Inverse + MulQ63(u, kA1 + MulQ63(u, kA2 + MulQ63(u, kA3)));
}

inline std::int64_t Log2FixedInline(Real v)
{
    if (!(v > 0) || v > LDBL_MAX) {
        return 0;
    }
    // The x87 extended format: a 64-bit significand with an explicit integer bit, then 15 bits
    // of biased exponent and the sign.
    unsigned char bytes[sizeof(Real)];
    std::memcpy(bytes, &v, sizeof(Real));
    std::uint64_t f = 0;
    std::memcpy(&f, bytes, 8);
    const int biased = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
    int exponent = biased == 0 ? -16382 : biased - 16383;
    const int shift = std::countl_zero(f);  // subnormals: normalise
    f <<= shift;
    exponent -= shift;
    return std::int64_t{exponent} * kFixedOne + (Log2SignificandInline(f) >> 30);
}

inline std::int64_t Log2OfFixedInline(std::int64_t q)
{
    if (q <= 0) {
        return 0;
    }
    const std::uint64_t u = static_cast<std::uint64_t>(q);
    const int top = 63 - std::countl_zero(u);  // q in [2^top, 2^(top+1))
    return std::int64_t{top - 32} * kFixedOne + (Log2SignificandInline(u << (63 - top)) >> 30);
}

}  // namespace

std::int64_t Log2Significand(std::uint64_t f)
{
    return Log2SignificandInline(f);
}

std::int64_t Log2Fixed(Real v)
{
    return Log2FixedInline(v);
}

std::int64_t Log2OfFixed(std::int64_t q)
{
    return Log2OfFixedInline(q);
}

// Log2Fixed of the value stored at p, from its bytes alone. Loading the value onto the x87
// stack and storing it again to read its bytes, as a by-value argument does, makes the
// processor wait for the 80-bit store before the integer loads can read it (its store
// forwarding does not serve them), which cost more than the logarithm itself.
// The same cases as Log2Fixed's test !(v > 0) || v > LDBL_MAX: a set sign bit (negatives and
// -0), the largest exponent (infinities, NaN), zero, and the encodings the x87 unit rejects
// as operands (a clear integer bit with a nonzero exponent), give 0.
inline std::int64_t Log2FixedAt(const Real* p)
{
    unsigned char bytes[10];
    std::memcpy(bytes, p, sizeof bytes);
    std::uint64_t f = 0;
    std::memcpy(&f, bytes, 8);
    const unsigned top = static_cast<unsigned>(bytes[8] | (bytes[9] << 8));
    const int biased = static_cast<int>(top & 0x7FFF);
    if ((top & 0x8000) != 0 || biased == 0x7FFF || f == 0 || (biased != 0 && (f >> 63) == 0)) {
        return 0;
    }
    int exponent = biased == 0 ? -16382 : biased - 16383;
    const int shift = std::countl_zero(f);  // subnormals: normalise
    f <<= shift;
    exponent -= shift;
    return std::int64_t{exponent} * kFixedOne + (Log2SignificandInline(f) >> 30);
}

void Log2FixedOfEach(std::span<const Real> v, std::span<std::int64_t> out)
{
    for (std::size_t k = 0; k < v.size(); ++k) {
        out[k] = Log2FixedAt(&v[k]);
    }
}

void Log2OfFixedOfEach(std::span<const std::int64_t> q, std::span<std::int64_t> out)
{
    for (std::size_t k = 0; k < q.size(); ++k) {
        out[k] = Log2OfFixedInline(q[k]);
    }
}

}  // namespace vortane
