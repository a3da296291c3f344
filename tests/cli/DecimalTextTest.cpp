// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include "DecimalText.h"

namespace vortane {
namespace {

// One decimal text ParseDecimal must accept, with the value it must give.
struct GoodNumber {
    const char* name;
    const char* text;
    Real value;  // the compiler's own nearest extended value of the same literal
};

// Only the name is printed, so failures show the case.
void PrintTo(const GoodNumber& c, std::ostream* os) { *os << c.name; }

class DecimalGood : public ::testing::TestWithParam<GoodNumber> {};

// Compared with exact equality, not a tolerance: the parser must round to the same nearest
// extended value as the compiler does for the same literal.
TEST_P(DecimalGood, NearestExtendedValue)
{
    const auto value = ParseDecimal(GetParam().text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, GetParam().value);
}

// ManyDigits has 30 significant digits, more than the extended type holds, so it checks rounding
// of a long digit string. The other cases cover signs, a bare point on either side and both
// exponent letters.
INSTANTIATE_TEST_SUITE_P(
    Numbers, DecimalGood,
    ::testing::Values(GoodNumber{"NegativeFraction", "-0.75", -0.75L}, GoodNumber{"OneTenth", "0.1", 0.1L},
                      GoodNumber{"Exponent", "1e-3", 1e-3L}, GoodNumber{"UpperExponent", "1.5E4", 15000.0L},
                      GoodNumber{"LeadingPoint", ".5", 0.5L}, GoodNumber{"TrailingPoint", "2.", 2.0L},
                      GoodNumber{"PlusSign", "+3", 3.0L}, GoodNumber{"NegativeZero", "-0", -0.0L},
                      GoodNumber{"ManyDigits", "123456789012345678901234567890", 123456789012345678901234567890.0L},
                      GoodNumber{"Tiny", "9.155e-5", 9.155e-5L}),
    [](const auto& info) { return std::string(info.param.name); });

// 0.1 must be the extended value nearest to one tenth, not a double widened.
TEST(DecimalText, OneTenthIsNotADoubleWidened)
{
    // One tenth has no exact binary value, so the nearest double widened to Real differs from the
    // nearest Real. Parsing through double would fail here.
    EXPECT_NE(*ParseDecimal("0.1"), static_cast<Real>(0.1));
}

// Text that must give no value at all.
struct BadNumber {
    const char* name;
    const char* text;
};

void PrintTo(const BadNumber& c, std::ostream* os) { *os << c.name; }

class DecimalBad : public ::testing::TestWithParam<BadNumber> {};

TEST_P(DecimalBad, Rejected)
{
    EXPECT_FALSE(ParseDecimal(GetParam().text).has_value());
}

// Blanks at either end, nan and infinity words, hexadecimal, a comma as the decimal point, a
// doubled sign, a bare exponent, a lone point and trailing letters are all refused. 1e5000 is too
// large for the extended range and gets no value rather than an infinite one.
INSTANTIATE_TEST_SUITE_P(Texts, DecimalBad,
                         ::testing::Values(BadNumber{"Empty", ""}, BadNumber{"LeadingBlank", " 1"},
                                           BadNumber{"TrailingBlank", "1 "}, BadNumber{"NaN", "nan"},
                                           BadNumber{"Infinity", "inf"}, BadNumber{"InfinityWord", "-Infinity"},
                                           BadNumber{"Hexadecimal", "0x1p3"}, BadNumber{"Overflow", "1e5000"},
                                           BadNumber{"CommaSeparator", "1,5"}, BadNumber{"TwoSigns", "--1"},
                                           BadNumber{"BareExponent", "1e"}, BadNumber{"NoDigits", "."},
                                           BadNumber{"Letters", "abc"}, BadNumber{"TrailingGarbage", "1.5x"}),
                         [](const auto& info) { return std::string(info.param.name); });

// x and y are read only when valid is true; invalid cases carry zeros.
struct PairCase {
    const char* name;
    const char* text;
    bool valid;
    Real x, y;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class DecimalPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(DecimalPairs, TwoNumbersSeparatedByOneComma)
{
    const PairCase& c = GetParam();
    const auto pair = ParseDecimalPair(c.text);
    // Must hold first, so pair is dereferenced only when a value is present.
    ASSERT_EQ(pair.has_value(), c.valid);
    if (c.valid) {
        EXPECT_EQ(pair->X, c.x);
        EXPECT_EQ(pair->Y, c.y);
    }
}

// Exactly one comma with a full number on each side is accepted. A blank after the comma or nan in
// the second place is refused, as a single number with those would be.
INSTANTIATE_TEST_SUITE_P(Texts, DecimalPairs,
                         ::testing::Values(PairCase{"Home", "-0.75,0", true, -0.75L, 0},
                                           PairCase{"BothNegative", "-0.5,-0.25", true, -0.5L, -0.25L},
                                           PairCase{"OneNumber", "1", false, 0, 0},
                                           PairCase{"ThreeNumbers", "1,2,3", false, 0, 0},
                                           PairCase{"EmptySecond", "1,", false, 0, 0},
                                           PairCase{"BlankAfterComma", "1, 2", false, 0, 0},
                                           PairCase{"NaNSecond", "0,nan", false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortane
