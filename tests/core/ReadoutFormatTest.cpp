// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "ReadoutFormat.h"

using namespace vortane;

// One formatting case: the value, the number of significant digits to keep, the text written where
// the decimal point goes, and the exact output expected.
struct FormatCase {
    const char* name;
    Real value;
    int precision;
    const char* separator;
    const char* expected;
};

class ReadoutFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(ReadoutFormatTest, Text)
{
    const auto& c = GetParam();
    EXPECT_EQ(FormatReadout(c.value, c.precision, c.separator), c.expected);
}

// With precision p, the value is rounded half away from zero to p significant digits. It is
// written in fixed form when its decimal exponent lies from -4 to p-1, and as mantissa E exponent
// otherwise, with trailing fractional zeros dropped. So 0.00018310546875 has exponent -4 and gives
// 0.0001831, while 15000 has exponent 4, which is past 3, and gives 1.5E4.
INSTANTIATE_TEST_SUITE_P(Examples, ReadoutFormatTest,
    testing::Values(
        FormatCase{"NegativeFraction", -0.75L, 4, ".", "-0.75"},
        FormatCase{"OneAndHalf", 1.5L, 4, ".", "1.5"},
        FormatCase{"RoundsHalfUpInFifthDigit", 0.0234375L, 4, ".", "0.02344"},
        FormatCase{"SmallestFixed", 0.00018310546875L, 4, ".", "0.0001831"},
        FormatCase{"ScientificSmall", 0.000091552734375L, 4, ".", "9.155E-5"},
        FormatCase{"HalfAwayFromZero", 1234.5L, 4, ".", "1235"},
        FormatCase{"CarryRaisesExponent", 9999.5L, 4, ".", "1E4"},
        FormatCase{"ScientificLarge", 15000.0L, 4, ".", "1.5E4"},
        FormatCase{"FiveDigitsNegative", -0.745429L, 5, ".", "-0.74543"},
        FormatCase{"FiveDigitsLarge", 123456.0L, 5, ".", "1.2346E5"},
        FormatCase{"ThreeDigitsInteger", 2.0L, 3, ".", "2"},
        FormatCase{"ThreeDigitsTiny", 0.00002L, 3, ".", "2E-5"},
        FormatCase{"Zero", 0.0L, 4, ".", "0"},
        FormatCase{"NegativeZeroHasNoSign", -0.0L, 4, ".", "0"},
        FormatCase{"Subnormal", 1e-4940L, 4, ".", "0"},
        FormatCase{"IntegerPadsZeros", 1200.0L, 4, ".", "1200"},
        FormatCase{"ExactlyPDigitsBeforePoint", 9999.0L, 4, ".", "9999"},
        FormatCase{"NegativeScientific", -1.5e-7L, 3, ".", "-1.5E-7"},
        // Halving from 1.5: the read-outs of successive zooms.
        FormatCase{"ZoomHalf1", 0.75L, 4, ".", "0.75"},
        FormatCase{"ZoomHalf4", 0.09375L, 4, ".", "0.09375"},
        FormatCase{"ZoomHalf5", 0.046875L, 4, ".", "0.04688"},
        // 0.1 is not exact: its 18-digit form is 0.100000000000000000 and rounds cleanly.
        FormatCase{"InexactTenth", 0.1L, 4, ".", "0.1"},
        FormatCase{"CommaSeparator", -0.75L, 4, ",", "-0,75"},
        FormatCase{"CommaInScientific", 0.000091552734375L, 4, ",", "9,155E-5"},
        FormatCase{"MultiByteSeparator", 1.5L, 4, "\xd9\xab", "1\xd9\xab" "5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each halving of 1.5 is exact in binary, so every readout below is the rounding of an exactly
// known value, and the first six halvings stay in fixed form.
TEST(ReadoutFormat, HalvingSequenceUntilScientific)
{
    Real half = 1.5L;
    const char* expected[] = {"0.75", "0.375", "0.1875", "0.09375", "0.04688", "0.02344"};
    for (const char* text : expected) {
        half *= 0.5L;
        // Called with two arguments, the default separator gives "." as in the table rows.
        EXPECT_EQ(FormatReadout(half, 4), text);
    }
    // Eight more halvings make fourteen in all: 1.5 / 16384 = 0.000091552734375, whose exponent of
    // -5 is the first to fall below -4, so the text switches to 9.155E-5.
    for (int i = 6; i < 14; ++i) {
        half *= 0.5L;
    }
    EXPECT_EQ(FormatReadout(half, 4), "9.155E-5");
}

// Values no plane produces today, and the ends of the extended range: each gives its own text,
// and nothing reads past the digits it has.
INSTANTIATE_TEST_SUITE_P(Extremes, ReadoutFormatTest,
    testing::Values(
        FormatCase{"PositiveInfinity", std::numeric_limits<Real>::infinity(), 4, ".", "INF"},
        FormatCase{"NegativeInfinity", -std::numeric_limits<Real>::infinity(), 5, ".", "-INF"},
        FormatCase{"QuietNaN", std::numeric_limits<Real>::quiet_NaN(), 4, ".", "NAN"},
        FormatCase{"NegativeNaN", -std::numeric_limits<Real>::quiet_NaN(), 3, ",", "NAN"},
        FormatCase{"SignallingNaN", std::numeric_limits<Real>::signaling_NaN(), 4, ".", "NAN"},
        FormatCase{"Largest", LDBL_MAX, 4, ".", "1.19E4932"},
        FormatCase{"NegativeLargest", -LDBL_MAX, 5, ".", "-1.1897E4932"},
        FormatCase{"SmallestNormal", LDBL_MIN, 4, ".", "3.362E-4932"},
        FormatCase{"SmallestSubnormal", std::numeric_limits<Real>::denorm_min(), 4, ".", "0"},
        FormatCase{"LargestSubnormal", LDBL_MIN - std::numeric_limits<Real>::denorm_min(), 4, ".", "0"},
        FormatCase{"AllNinesCarry", 9.9999999999999999999e4931L, 4, ".", "1E4932"},
        FormatCase{"PrecisionZeroTakesOneDigit", 0.75L, 0, ".", "0.8"},
        FormatCase{"NegativePrecisionTakesOneDigit", 1234.0L, -7, ".", "1E3"},
        FormatCase{"PrecisionAboveEighteen", 1.0L / 3.0L, 40, ".", "0.333333333333333333"}),
    [](const auto& info) { return std::string(info.param.name); });
