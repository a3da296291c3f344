// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>
#include <string>

#include "DeepDecimal.h"
#include "ProvedEngine.h"

namespace vortane {
namespace {

// One case: a half-width text, the picture's spans in x and y, and the half-height expected from
// them, which is half × spanY / spanX (FourByThree: 1.5 × 300 / 400 = 1.125).
struct SquareCase {
    const char* name;
    const char* half;
    std::int32_t spanX;
    std::int32_t spanY;
    const char* halfY;  // the exact value the text must have
};

void PrintTo(const SquareCase& c, std::ostream* os) { *os << c.name; }

class SquareHalfY : public ::testing::TestWithParam<SquareCase> {};

TEST_P(SquareHalfY, IsTheHalfWidthTimesTheSpansRatioCutToThirtyMoreDigits)
{
    const SquareCase& c = GetParam();
    const auto half = deep::ReadDeepDecimal(c.half);
    // Stops before `*half.value` is read when the case's own half-width does not parse.
    ASSERT_TRUE(half.value) << half.error;
    const std::string text = SquareHalfYText(*half.value, c.spanX, c.spanY);
    // Reading the produced text back checks that it is itself a decimal the deep reader accepts.
    const auto read = deep::ReadDeepDecimal(text);
    ASSERT_TRUE(read.value) << text << ": " << read.error;
    // The expected text is read unchecked, so each case's halfY must be a valid decimal.
    EXPECT_EQ(*read.value, *deep::ReadDeepDecimal(c.halfY).value) << text;
}

// TwoThirdsNotRoundedUp ends in 6, not 7, because the quotient is cut rather than rounded.
INSTANTIATE_TEST_SUITE_P(
    Views, SquareHalfY,
    ::testing::Values(
        // Exact quotients end where they end.
        SquareCase{"FourByThree", "1.5", 400, 300, "1.125"},
        SquareCase{"Equal", "2", 200, 200, "2"},
        SquareCase{"Wider", "0.25", 1, 3, "0.75"},
        // Others are cut (not rounded) after the half-width's digits and thirty more.
        SquareCase{"Thirds", "7", 3, 1, "2.3333333333333333333333333333333"},
        SquareCase{"TwoThirdsNotRoundedUp", "2", 3, 1, "0.6666666666666666666666666666666"},
        SquareCase{"DeepPoster", "1e-19", 319, 179, "5.611285266457680250783699059561e-20"},
        SquareCase{"LongHalfWidth", "1.23456789", 7, 2, "0.35273368285714285714285714285714285714285714285"}),
    [](const ::testing::TestParamInfo<SquareCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortane
