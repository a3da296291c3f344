// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include "Colouring.h"

using namespace vortane;

// Each case gives the palette inputs and the expected index k and channel bytes with all three
// channels on; the name becomes the test name.
struct PaletteCase {
    const char* name;
    std::int32_t offset, limit, count;
    std::int32_t k;
    int r, g, b;
};

class PaletteTest : public testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteTest, IndexAndChannels)
{
    const auto& c = GetParam();
    EXPECT_EQ(ColourIndex(c.count, c.limit, c.offset), c.k);
    const Colour colour = PaletteColour(c.count, c.limit, c.offset, Channels{1, 1, 1});
    EXPECT_EQ(RedOf(colour), c.r);
    EXPECT_EQ(GreenOf(colour), c.g);
    EXPECT_EQ(BlueOf(colour), c.b);
}

// The cases fit index = round-half-even(count / limit * (offset + 20) + 235 - offset). For "Half":
// 0.5 * 360 + 235 - 340 = 75. At count 0 the index is 235 - offset, so an offset of 235 gives
// index 0 and black.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, PaletteTest,
    testing::Values(PaletteCase{"Half", 340, 100, 50, 75, 238, 75, 7},
                    PaletteCase{"NearLimit", 340, 100, 99, 251, 206, 251, 25},
                    // Negative index: blue divides the 16-bit value 65431, not -105.
                    PaletteCase{"NegativeIndexBlue", 340, 100, 0, -105, 230, 151, 143},
                    PaletteCase{"MinusOne", 236, 100, 0, -1, 246, 255, 153},
                    PaletteCase{"ZeroIndex", 235, 100, 0, 0, 0, 0, 0},
                    // 244.5 rounds to the even 244.
                    PaletteCase{"TieToEven", 1, 100, 50, 244, 136, 244, 24},
                    // 1000 offset: index down to -765, 16-bit 64771 / 10 = 6477 -> 77.
                    PaletteCase{"LowestIndex", 1000, 100, 0, -765, 30, 3, 77},
                    PaletteCase{"AtLimitBeforeInSetRule", 340, 100, 100, 255, 246, 255, 25}),
    [](const auto& info) { return std::string(info.param.name); });

// 478190 is 0x074BEE: red 238 in the low byte, then green 75, then blue 7. Turning blue off leaves
// 0x4BEE, which is 19438.
TEST(Colouring, ColourValueHasRedInTheLowByte)
{
    EXPECT_EQ(PaletteColour(50, 100, 340, Channels{1, 1, 1}), 478190u);
    EXPECT_EQ(PaletteColour(50, 100, 340, Channels{1, 1, 0}), 19438u);
}

TEST(Colouring, TieRoundsToEvenUpwardToo)
{
    // i/L = 1/4 with C = 2: 0.25 * 22 + 235 - 2 = 238.5 -> 238; C = 4: 0.25 * 24 + 231 = 237 exact.
    EXPECT_EQ(ColourIndex(1, 4, 2), 238);
    // i/L = 3/4 with C = 2: 16.5 + 233 = 249.5 -> 250 (even).
    EXPECT_EQ(ColourIndex(3, 4, 2), 250);
}

// Each case gives the inputs of EscapeColour and the final colour expected after its rules.
struct RuleCase {
    const char* name;
    PlaneKind plane;
    std::int32_t count, limit, offset;
    Channels channels;
    Colour expected;
};

class RuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(RuleTest, FinalColour)
{
    const auto& c = GetParam();
    EXPECT_EQ(EscapeColour(c.plane, c.count, c.limit, c.offset, c.channels), c.expected);
}

// A count equal to the limit is black even where the P white rule would apply. The channels-off P
// case gives white at offset 1000 but black at offset 340. The Z plane keeps the palette colour
// instead.
INSTANTIATE_TEST_SUITE_P(Rules, RuleTest,
    testing::Values(
        RuleCase{"InSetIsBlack", PlaneKind::P, 100, 100, 340, {1, 1, 1}, clBlack},
        RuleCase{"ZeroIndexEscapedIsBlack", PlaneKind::Z, 0, 100, 235, {1, 1, 1}, clBlack},
        RuleCase{"PWhiteRuleEscaped", PlaneKind::P, 3, 100, 1000, {0, 0, 0}, clWhite},
        RuleCase{"PWhiteRuleInSetStillBlack", PlaneKind::P, 100, 100, 1000, {1, 1, 1}, clBlack},
        // The Z plane has no white rule: palette colour of index -765 (see above).
        RuleCase{"ZNoWhiteRule", PlaneKind::Z, 0, 100, 1000, {1, 1, 1}, 30u | (3u << 8) | (77u << 16)},
        RuleCase{"AllChannelsOffEscapedBlack", PlaneKind::P, 50, 100, 340, {0, 0, 0}, clBlack},
        // The in-set rule compares with the limit passed: 100 of 1000 is an escaped point
        // (index -6: red -60 -> 196, green 250).
        RuleCase{"InSetComparesWithOwnLimit", PlaneKind::Z, 100, 1000, 270, {1, 1, 0},
                 196u | (250u << 8)}),
    [](const auto& info) { return std::string(info.param.name); });
