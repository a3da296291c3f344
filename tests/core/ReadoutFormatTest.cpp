#include <gtest/gtest.h>

#include "ReadoutFormat.h"

using namespace vortane;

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

TEST(ReadoutFormat, HalvingSequenceUntilScientific)
{
    Real half = 1.5L;
    const char* expected[] = {"0.75", "0.375", "0.1875", "0.09375", "0.04688", "0.02344"};
    for (const char* text : expected) {
        half *= 0.5L;
        EXPECT_EQ(FormatReadout(half, 4), text);
    }
    for (int i = 6; i < 14; ++i) {
        half *= 0.5L;
    }
    EXPECT_EQ(FormatReadout(half, 4), "9.155E-5");
}
