// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <string>

#include "DeepDecimal.h"

namespace vortane::deep {
namespace {

// A reading is the sign, the significant digits with leading and trailing zeros dropped, and the
// power of ten of the last digit. For example, "+2.500" gives "25" and -1, which is 25 × 10^-1.
struct GoodCase {
    std::string text;
    bool negative;
    std::string digits;
    std::int64_t exponent;
};

class DeepDecimalGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(DeepDecimalGood, HoldsTheExactValue)
{
    const GoodCase& c = GetParam();
    const DecimalReading r = ReadDeepDecimal(c.text);
    ASSERT_TRUE(r.value.has_value()) << r.error;
    EXPECT_EQ(r.value->negative, c.negative);
    EXPECT_EQ(r.value->digits, c.digits);
    EXPECT_EQ(r.value->exponent, c.exponent);
    // The canonical text reads back as the same value.
    const DecimalReading back = ReadDeepDecimal(r.value->Text());
    ASSERT_TRUE(back.value.has_value());
    EXPECT_EQ(*back.value, *r.value);
}

// Zero reads as empty digits, exponent 0 and not negative, whatever sign or exponent it was
// written with ("-0.000", "0e999999999999999"). "1200E+3" folds its trailing zeros into the
// exponent: 12 × 10^5. "0.0001e-9996" lands exactly on 1 × 10^-10000.
INSTANTIATE_TEST_SUITE_P(
    Texts, DeepDecimalGood,
    ::testing::Values(GoodCase{"-0.743643887037151", true, "743643887037151", -15},
                      GoodCase{"1e-19", false, "1", -19}, GoodCase{"+2.500", false, "25", -1},
                      GoodCase{".5", false, "5", -1}, GoodCase{"2.", false, "2", 0},
                      GoodCase{"0", false, "", 0}, GoodCase{"-0.000", false, "", 0},
                      GoodCase{"1200E+3", false, "12", 5}, GoodCase{"0.0001e-9996", false, "1", -10000},
                      GoodCase{"9.9e10000", false, "99", 9999}, GoodCase{"00012.3400", false, "1234", -2},
                      GoodCase{"0e999999999999999", false, "", 0}));

TEST(DeepDecimal, TakesTenThousandDigitsExactly)
{
    // After "0.", the digits "1", 9998 zeros and "7" put the last digit at 10^-10000. So every one
    // of the 10000 digits is kept and the exponent is -10000.
    const std::string digits = "1" + std::string(9998, '0') + "7";
    const DecimalReading r = ReadDeepDecimal("0." + digits);
    ASSERT_TRUE(r.value.has_value()) << r.error;
    EXPECT_EQ(r.value->digits, digits);
    EXPECT_EQ(r.value->exponent, -10000);
}

struct BadCase {
    std::string text;
    std::string reason;  // a word the error must contain
};

class DeepDecimalBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(DeepDecimalBad, IsRefusedWithAReason)
{
    const BadCase& c = GetParam();
    const DecimalReading r = ReadDeepDecimal(c.text);
    EXPECT_FALSE(r.value.has_value());
    // The reason only has to appear somewhere in the error text, not match it whole.
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
}

// Leading zeros are not counted as digits, so "0." followed by 20000 zeros and "1" is refused as
// below 1e-10000 rather than as too many digits. A leading space is "not a decimal", while a
// trailing one is an unexpected character.
INSTANTIATE_TEST_SUITE_P(
    Texts, DeepDecimalBad,
    ::testing::Values(BadCase{"", "empty"}, BadCase{"nan", "NaN"}, BadCase{"-NaN", "NaN"},
                      BadCase{"inf", "infinity"}, BadCase{"+Infinity", "infinity"}, BadCase{"NAN(123)", "NaN"},
                      BadCase{"1e-100000", "below 1e-10000"}, BadCase{"1e10001", "beyond"},
                      BadCase{"1e99999999999999999999", "beyond"}, BadCase{"0x1p3", "unexpected 'x'"},
                      BadCase{"1.2.3", "unexpected '.'"}, BadCase{" 1", "not a decimal"},
                      BadCase{"1 ", "unexpected ' '"}, BadCase{"12a", "unexpected 'a'"},
                      BadCase{"1e", "exponent without digits"}, BadCase{"e5", "not a decimal"},
                      BadCase{"--1", "not a decimal"}, BadCase{".", "not a decimal"},
                      BadCase{"1,5", "unexpected ','"}, BadCase{std::string(20000, '7'), "more than 10000 digits"},
                      BadCase{"0." + std::string(10001, '3'), "more than 10000 digits"},
                      BadCase{"0." + std::string(20000, '0') + "1", "below 1e-10000"}));

}  // namespace
}  // namespace vortane::deep
