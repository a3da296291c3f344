// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The colouring choice's command-line words: read, printed back the same, refused when bad.

#include <gtest/gtest.h>

#include <string>

#include "ColourChoice.h"

namespace vortane {
namespace {

// A default choice is the palette, which prints no words because only options that differ from the
// defaults are written. The gradient name and density fall back by kind: for the palette they are
// "sky" and 20, the density held in millionths.
TEST(ColourChoice, TheDefaultIsThePaletteAndPrintsNothing)
{
    const ColourChoice c;
    EXPECT_EQ(c.kind, ColouringKind::Palette);
    EXPECT_EQ(ColourChoiceWords(c), "");
    EXPECT_EQ(GradientName(c), "sky");
    EXPECT_EQ(DensityMicro(c), 20 * kMicro);
}

class ColourWordsRoundTrip : public ::testing::TestWithParam<std::string> {};

// Each line must be read and then printed back identically. This fixes the printed order
// (colouring, gradient, density, scale, offset, interior, shade) and the leading space before
// every option word.
TEST_P(ColourWordsRoundTrip, PrintsBackWhatItRead)
{
    std::string error;
    const std::optional<ColourChoice> c = ReadColourChoiceWords(GetParam(), &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(ColourChoiceWords(*c), GetParam());
}

// The cases show that densities print exactly down to one millionth (0.000001) and up to
// 1000000000. Gradient files are given as paths, and an interior colour is written as six hex
// digits without a '#'.
INSTANTIATE_TEST_SUITE_P(Lines, ColourWordsRoundTrip,
                         ::testing::Values(" --colouring log", " --colouring smooth", " --colouring distance",
                                           " --colouring smooth --gradient fire --density 12.5",
                                           " --colouring smooth --density 0.000001 --density-scale log",
                                           " --colouring smooth --gradient /tmp/my.gradient --gradient-offset 0.25",
                                           " --colouring smooth --interior 102030 --shade 1.5",
                                           " --colouring distance --gradient ramp --density 1000000000"));

// Decimal values become millionths: 7.25 is 7250000 and 0.5 is 500000. The interior "#FF8000" is
// written red first but stored as 0x0080FF. The second half checks the distance kind's fallbacks,
// "ramp" and 8, when no gradient or density is set.
TEST(ColourChoice, ReadsEachPart)
{
    std::string error;
    const std::optional<ColourChoice> c = ReadColourChoiceWords(
        "--colouring smooth --gradient ice --density 7.25 --density-scale log --gradient-offset 0.5 --interior #FF8000 --shade 2",
        &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->kind, ColouringKind::Smooth);
    EXPECT_EQ(c->gradient, "ice");
    EXPECT_EQ(c->density, 7250000);
    EXPECT_EQ(c->scale, DensityScale::Log);
    EXPECT_EQ(c->offset, 500000);
    EXPECT_EQ(c->interior, 0x0080FFu);  // red in the low byte
    EXPECT_EQ(c->shade, 2 * kMicro);
    ColourChoice d;
    d.kind = ColouringKind::Distance;
    EXPECT_EQ(GradientName(d), "ramp");
    EXPECT_EQ(DensityMicro(d), 8 * kMicro);
}

// Each case pairs refused input with a piece of text that the error message must contain.
struct BadWords {
    std::string words;
    std::string message;
};

class ColourWordsRefused : public ::testing::TestWithParam<BadWords> {};

// A refused line gives an empty optional, and its message is written through the error pointer.
TEST_P(ColourWordsRefused, WithTheOptionNamed)
{
    std::string error;
    EXPECT_FALSE(ReadColourChoiceWords(GetParam().words, &error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Density is refused at zero, when negative, with seven decimals, in exponent form, and at
// 10000000000. A gradient is refused when it starts with '-' or holds ';' or '$'. An offset of 1
// is refused, and so are an option with no value and an option foreign to colouring.
INSTANTIATE_TEST_SUITE_P(Lines, ColourWordsRefused,
                         ::testing::Values(BadWords{"--colouring rainbow", "--colouring: \"rainbow\" is not a colouring"},
                                           BadWords{"--density 0", "--density: \"0\" is not a density"},
                                           BadWords{"--density -3", "is not a density"},
                                           BadWords{"--density 1.1234567", "is not a density"},
                                           BadWords{"--density 1e3", "is not a density"},
                                           BadWords{"--density 10000000000", "is not a density"},
                                           BadWords{"--density-scale cubic", "is not a scale"},
                                           BadWords{"--gradient-offset 1", "is not an offset"},
                                           BadWords{"--interior red", "is not a colour"},
                                           BadWords{"--shade wide", "is not a width"},
                                           BadWords{"--density", "a value is missing"},
                                           BadWords{"--limit 5", "\"--limit\" is not a colouring option"},
                                           BadWords{"--gradient -fire", "--gradient: \"-fire\" is not a gradient name or file"},
                                           BadWords{"--gradient a;rm", "is not a gradient name or file"},
                                           BadWords{"--gradient $HOME/g", "is not a gradient name or file"},
                                           BadWords{"--gradient \xc3\xa9t\xc3\xa9", "is not a gradient name or file"}));

// Millionths print with no trailing zeros: 20000000 gives "20". Parsing accepts a missing whole
// part or a missing fraction part, but not both, and refuses empty text.
TEST(ColourChoice, MicroTextIsExact)
{
    EXPECT_EQ(MicroText(12500000), "12.5");
    EXPECT_EQ(MicroText(1), "0.000001");
    EXPECT_EQ(MicroText(20000000), "20");
    EXPECT_EQ(ParseMicro(".5"), 500000);
    EXPECT_EQ(ParseMicro("3."), 3000000);
    EXPECT_FALSE(ParseMicro("."));
    EXPECT_FALSE(ParseMicro(""));
}

}  // namespace
}  // namespace vortane
