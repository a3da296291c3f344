// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The integer base-2 logarithm against MPFR's correctly rounded one (256-bit precision).

#include <gtest/gtest.h>

#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "FixedLog2.h"

namespace vortane {
namespace {

// log2(v) * 2^32 - ours, in units of 2^-32, from MPFR at 256 bits.
double ErrorUnits(Real v, std::int64_t ours)
{
    mpfr_t x, l, o;
    mpfr_inits2(256, x, l, o, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_ld(x, v, MPFR_RNDN);
    mpfr_log2(l, x, MPFR_RNDN);
    mpfr_mul_2si(l, l, 32, MPFR_RNDN);
    mpfr_set_sj(o, ours, MPFR_RNDN);
    mpfr_sub(l, l, o, MPFR_RNDN);
    const double error = mpfr_get_d(l, MPFR_RNDN);
    mpfr_clears(x, l, o, static_cast<mpfr_ptr>(nullptr));
    return error;
}

// Values across the whole range of the format: powers of two and their neighbours, the table's
// interval edges (significands 1 + k/1024; the older 1 + k/256 kept too) and their neighbours,
// and pseudo-random significands at many exponents.
std::vector<Real> Values()
{
    std::vector<Real> v = {1.0L, 2.0L, 4.0L, 3.0L, 10.0L, 0.5L, 1e-300L, 1e300L, 1e4000L, 1e-4000L, LDBL_MAX,
                           LDBL_MIN, LDBL_TRUE_MIN, std::nextafter(1.0L, 2.0L), std::nextafter(1.0L, 0.0L),
                           std::nextafter(4.0L, 0.0L), 4294967296.0L};
    for (const int intervals : {256, 1024}) {
        for (int k = 0; k <= intervals; ++k) {
            const Real edge = 1 + static_cast<Real>(k) / intervals;
            v.push_back(edge);
            v.push_back(std::nextafter(edge, 0.0L));
            v.push_back(std::nextafter(edge, 4.0L));
            v.push_back(1 + (k + 0.5L) / intervals);
        }
    }
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const Real significand = 1 + static_cast<Real>(state >> 1) / 9223372036854775808.0L;
        const int exponent = static_cast<int>((state >> 7) % 600) - 300;
        v.push_back(std::ldexp(significand, exponent));
    }
    return v;
}

TEST(Log2Fixed, WithinOneUnitOfTheExactLogarithm)
{
    double worst = 0;
    for (const Real v : Values()) {
        const double e = ErrorUnits(v, Log2Fixed(v));
        // Ours rounds down from a value within 2^-45 of the exact one: 0 <= e < 1, give or
        // take that (NeverAboveTheFloor holds it to the one side).
        ASSERT_GT(e, -1e-3) << static_cast<double>(v);
        ASSERT_LT(e, 1.001) << static_cast<double>(v);
        worst = std::max(worst, std::fabs(e));
    }
    RecordProperty("worst_error_units", std::to_string(worst));
}

TEST(Log2Fixed, PowersOfTwoAreExact)
{
    for (int e = -16000; e <= 16000; e += 37) {
        EXPECT_EQ(Log2Fixed(std::ldexp(1.0L, e)), std::int64_t{e} * kFixedOne) << e;
    }
    EXPECT_EQ(Log2OfFixed(kFixedOne), 0);
    EXPECT_EQ(Log2OfFixed(8 * kFixedOne), 3 * kFixedOne);
    EXPECT_EQ(Log2OfFixed(1), -32 * kFixedOne);
}

TEST(Log2Fixed, NoValueForWhatHasNoLogarithm)
{
    EXPECT_EQ(Log2Fixed(0.0L), 0);
    EXPECT_EQ(Log2Fixed(-2.0L), 0);
    EXPECT_EQ(Log2Fixed(HUGE_VALL), 0);
    EXPECT_EQ(Log2Fixed(std::nanl("")), 0);
    EXPECT_EQ(Log2OfFixed(0), 0);
    EXPECT_EQ(Log2OfFixed(-5), 0);
}

TEST(Log2OfFixed, WithinOneUnitOfTheExactLogarithm)
{
    std::uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const auto q = static_cast<std::int64_t>(state >> (1 + (state >> 58) % 62));  // many magnitudes
        if (q <= 0) {
            continue;
        }
        const double e = ErrorUnits(std::ldexp(static_cast<Real>(q), -32), Log2OfFixed(q));
        ASSERT_GT(e, -1e-3) << q;
        ASSERT_LT(e, 1.001) << q;
    }
}

// log2(f / 2^63) * 2^62 - Log2Significand(f), in units of 2^-62, from MPFR at 256 bits.
double SignificandErrorUnits(std::uint64_t f)
{
    mpfr_t x, l, o;
    mpfr_inits2(256, x, l, o, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_uj(x, f, MPFR_RNDN);
    mpfr_log2(l, x, MPFR_RNDN);
    mpfr_sub_ui(l, l, 63, MPFR_RNDN);
    mpfr_mul_2si(l, l, 62, MPFR_RNDN);
    mpfr_set_sj(o, Log2Significand(f), MPFR_RNDN);
    mpfr_sub(l, l, o, MPFR_RNDN);
    const double error = mpfr_get_d(l, MPFR_RNDN);
    mpfr_clears(x, l, o, static_cast<mpfr_ptr>(nullptr));
    return error;
}

// The common core at its own precision, where a fault hides from the rounded Q32 results: never
// above the exact logarithm (so the Q32 result is never above its floor) and within 2^-45 of it,
// at every table interval's two edges and their neighbours, its middle, and pseudo-random
// significands.
TEST(Log2Significand, NeverAboveAndWithin2ToMinus45)
{
    std::vector<std::uint64_t> f = {std::uint64_t{1} << 63, ~std::uint64_t{0}};
    constexpr std::uint64_t kOne = std::uint64_t{1} << 63;
    constexpr std::uint64_t kStep = std::uint64_t{1} << 53;  // 1/1024 in Q63
    for (std::uint64_t j = 0; j < 1024; ++j) {
        const std::uint64_t low = kOne + j * kStep;
        for (const std::uint64_t x : {low, low + 1, low + 2, low + kStep / 2, low + kStep - 2, low + kStep - 1}) {
            f.push_back(x);
        }
        if (j > 0) {
            f.push_back(low - 1);
        }
    }
    std::uint64_t state = 0xD1B54A32D192ED03ull;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        f.push_back(state | kOne);
    }
    double worst = 0;
    for (const std::uint64_t x : f) {
        const double e = SignificandErrorUnits(x);
        ASSERT_GE(e, 0) << x;
        ASSERT_LT(e, 0x1p17) << x;  // 2^-45 in units of 2^-62
        worst = std::max(worst, e);
    }
    RecordProperty("worst_error_units", std::to_string(worst));
}

// So the Q32 results are never above floor(log2(v) * 2^32): exact - ours >= 0 at every
// value, and below one unit and 2^-13 (the core's 2^-45).
TEST(Log2Fixed, NeverAboveTheFloor)
{
    for (const Real v : Values()) {
        const double e = ErrorUnits(v, Log2Fixed(v));
        ASSERT_GE(e, 0) << static_cast<double>(v);
        ASSERT_LT(e, 1 + 0x1p-13) << static_cast<double>(v);
    }
}

// A value from its ten bytes: significand (with the integer bit), then sign and exponent.
Real FromBits(std::uint64_t significand, unsigned signAndExponent)
{
    unsigned char bytes[sizeof(Real)] = {};
    std::memcpy(bytes, &significand, 8);
    bytes[8] = static_cast<unsigned char>(signAndExponent & 0xFF);
    bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
    Real v;
    std::memcpy(&v, bytes, sizeof(Real));
    return v;
}

// The whole-array forms read the values' bytes in place: every value, and everything without a
// logarithm (signs, zeros, infinities, NaNs, the encodings the x87 unit rejects), gives what the
// one-value forms give.
TEST(Log2OfEach, SameAsOneAtATime)
{
    std::vector<Real> v = Values();
    const Real more[] = {0.0L, -0.0L, -2.0L, -LDBL_TRUE_MIN, HUGE_VALL, -HUGE_VALL, std::nanl(""), -std::nanl(""),
                         FromBits(0x4000000000000000ull, 0x3FFF),   // an unnormal: integer bit clear
                         FromBits(0x8000000000000000ull, 0x0000),   // a pseudo-denormal
                         FromBits(0x0000000000000001ull, 0x0000),   // the smallest subnormal
                         FromBits(0xC000000000000000ull, 0x7FFF),   // a quiet NaN
                         FromBits(0x8000000000000000ull, 0xFFFF)};  // -infinity
    v.insert(v.end(), std::begin(more), std::end(more));
    std::vector<std::int64_t> each(v.size());
    Log2FixedOfEach(v, each);
    for (std::size_t k = 0; k < v.size(); ++k) {
        ASSERT_EQ(each[k], Log2Fixed(v[k])) << "value " << k;
    }
    std::vector<std::int64_t> q = {0, -1, 1, kFixedOne, std::int64_t{1} << 62, INT64_MAX, INT64_MIN};
    for (const std::int64_t l : each) {
        q.push_back(l);
        q.push_back(l / 2);
    }
    std::vector<std::int64_t> logs(q.size());
    Log2OfFixedOfEach(q, logs);
    for (std::size_t k = 0; k < q.size(); ++k) {
        ASSERT_EQ(logs[k], Log2OfFixed(q[k])) << q[k];
    }
}

}  // namespace
}  // namespace vortane
