// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The gradient file: what it reads, and every kind of bad input refused with a clear message.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "GradientFile.h"

namespace vortane {
namespace {

// Hex colours are stored with their bytes swapped, so "#E0623A" becomes 0x3A62E0, and positions
// are scaled so that 1 is 65536. A "# " line, blank lines, CR LF endings, leading tabs, trailing
// spaces and the forms ".5" and "1." are all accepted.
TEST(GradientText, ReadsStopsCommentsTabsAndCrLf)
{
    const GradientRead r = ReadGradientText("# sunset\r\n\r\n0 #1a0533\r\n\t0.45\t#E0623A  \n  .5 #000000\n1. #FFE8A0", "sunset");
    ASSERT_TRUE(r.gradient) << r.error;
    EXPECT_EQ(r.gradient->name, "sunset");
    const std::vector<GradientStop> expected = {
        {0, 0x33051A}, {29491, 0x3A62E0}, {32768, 0x000000}, {65536, 0xA0E8FF}};  // 0.45 * 65536 = 29491.2
    EXPECT_EQ(r.gradient->stops, expected);
}

TEST(GradientText, PositionsRoundToNearest)
{
    // 0.999999 rounds up to 65536, the same position as the last stop, and the text is still
    // accepted, so equal positions count as in order.
    const GradientRead r = ReadGradientText("0 #000000\n0.333333 #000000\n0.999999 #000000\n1 #FFFFFF\n", "t");
    ASSERT_TRUE(r.gradient) << r.error;
    EXPECT_EQ(r.gradient->stops[1].position, 21845u);  // 21845.31
    EXPECT_EQ(r.gradient->stops[2].position, 65536u);  // 65535.93
}

// One refused input: name becomes the test's suffix, and message only has to appear somewhere in
// the error.
struct BadInput {
    std::string name;
    std::string text;
    std::string message;  // a part of the message
};

// Lets googletest print a case by its name rather than by its bytes, which keeps the NUL and
// binary cases readable.
void PrintTo(const BadInput& b, std::ostream* os) { *os << b.name; }

class GradientTextRefused : public ::testing::TestWithParam<BadInput> {};

TEST_P(GradientTextRefused, WithAClearMessage)
{
    const GradientRead r = ReadGradientText(GetParam().text, "t");
    EXPECT_FALSE(r.gradient);
    EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
}

// Builds n stops with rising five-digit positions: i = 0 gives "0.00000" and i = 256 gives
// "0.00256". Only the count of stops can make such a text fail.
std::string Stops(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += "0." + std::to_string(100000 + i).substr(1) + " #123456\n";
    }
    return s;
}

// In "Nul" the explicit length 22 keeps the embedded NUL. The first line "0 #000000\n" is 10
// bytes, so the NUL is byte 11 counting from 1. "Huge" holds only '#' characters, so its size is
// the one thing wrong with it.
const BadInput kBad[] = {
    {"Empty", "", "at least 2 stops"},
    {"OnlyComments", "# nothing\n\n# here\n", "found 0"},
    {"OneStop", "0.5 #FFFFFF\n", "found 1"},
    {"OutOfOrder", "0 #000000\n0.7 #FFFFFF\n0.3 #FF0000\n", "line 3: position 0.3 comes after a larger one"},
    {"AboveOne", "0 #000000\n1.5 #FFFFFF\n", "line 2: position 1.5 is outside 0..1"},
    {"Two", "0 #000000\n2 #FFFFFF\n", "position 2 is outside 0..1"},
    {"Negative", "-0.1 #000000\n1 #FFFFFF\n", "line 1: position -0.1 is outside 0..1"},
    {"NotANumber", "zero #000000\n1 #FFFFFF\n", "\"zero\" is not a position"},
    {"TooManyDigits", "0.1234567 #000000\n1 #FFFFFF\n", "at most 6 digits"},
    {"ShortColour", "0 #12345\n1 #FFFFFF\n", "\"#12345\" is not a colour"},
    {"NotHex", "0 #GG0000\n1 #FFFFFF\n", "\"#GG0000\" is not a colour"},
    {"ColourName", "0 red\n1 #FFFFFF\n", "\"red\" is not a colour"},
    {"NoColour", "0\n1 #FFFFFF\n", "line 1: expected a position and a colour"},
    {"ExtraWord", "0 #000000 x\n1 #FFFFFF\n", "\"#000000 x\" is not a colour"},
    {"TooManyStops", Stops(257), "line 257: more than 256 stops"},
    {"Huge", std::string(kMaxGradientFileBytes + 1, '#'), "larger than 64 KiB"},
    {"Nul", std::string("0 #000000\n\0\n1 #FFFFFF\n", 22), "byte 11 is not printable ASCII"},
    {"BinaryJunk", "\x89PNG\r\n\x1a\n", "not a gradient text file"},
    {"Utf8", "0 #000000 \xc3\xa9\n1 #FFFFFF\n", "not printable ASCII"},
};

// Each instance takes its case's name, so a failure reads as, for example,
// Inputs/GradientTextRefused.WithAClearMessage/Nul.
INSTANTIATE_TEST_SUITE_P(Inputs, GradientTextRefused, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return info.param.name; });

// A name that is not built in is read as a path, and the gradient takes the path as its name. An
// error from a file starts with "path: ".
TEST(GradientFile, ReadsAFileAndNamesItInErrors)
{
    const std::string path = ::testing::TempDir() + "/gradient-test.txt";
    {
        // The inner braces close the stream, so the text is flushed before it is read.
        std::ofstream out(path);
        out << "0 #000000\n1 #FFFFFF\n";
    }
    const GradientRead good = FindGradient(path);
    ASSERT_TRUE(good.gradient) << good.error;
    EXPECT_EQ(good.gradient->name, path);
    {
        std::ofstream out(path);
        out << "0 #000000\n";
    }
    const GradientRead bad = ReadGradientFile(path);
    EXPECT_FALSE(bad.gradient);
    // rfind with start 0 returns 0 only when the error begins with the prefix, so this is a
    // starts-with check.
    EXPECT_EQ(bad.error.rfind(path + ": ", 0), 0u) << bad.error;
    std::remove(path.c_str());
    const GradientRead missing = FindGradient(path);
    EXPECT_FALSE(missing.gradient);
    EXPECT_NE(missing.error.find("cannot open"), std::string::npos) << missing.error;
}

// /dev/zero never ends, so this passes only if the reader stops at the size limit instead of
// reading to the end.
TEST(GradientFile, AnEndlessFileIsCutAtTheLimit)
{
    const GradientRead r = ReadGradientFile("/dev/zero");
    EXPECT_FALSE(r.gradient);
    EXPECT_NE(r.error.find("larger than 64 KiB"), std::string::npos) << r.error;
}

// A built-in name is found even though no file called "fire" is looked for first.
TEST(GradientFile, BuiltinNamesComeFirst)
{
    const GradientRead r = FindGradient("fire");
    ASSERT_TRUE(r.gradient);
    EXPECT_EQ(r.gradient->name, "fire");
}

}  // namespace
}  // namespace vortane
