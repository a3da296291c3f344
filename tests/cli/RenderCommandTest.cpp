// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The command lines that Copy puts on the clipboard: exact decimals, and lines that read back
// as the view that was drawn.
#include <gtest/gtest.h>

#include <QStringList>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <random>

#include "HeadlessRender.h"
#include "PictureDescription.h"
#include "RenderOptions.h"

namespace vortane {
namespace {

bool SameBits(Real a, Real b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

int SignificantDigits(const std::string& text)
{
    const std::string mantissa = text.substr(0, text.find_first_of("eE"));
    const auto first = mantissa.find_first_of("123456789");
    if (first == std::string::npos) {
        return 1;
    }
    const auto last = mantissa.find_last_of("123456789");
    int digits = 0;
    for (auto i = first; i <= last; ++i) {
        digits += mantissa[i] >= '0' && mantissa[i] <= '9';
    }
    return digits;
}

Real ReadBack(const std::string& text)
{
    return std::strtold(text.c_str(), nullptr);
}

class ExactDecimalTest : public ::testing::Test {
protected:
    void SetUp() override { std::setlocale(LC_NUMERIC, "C"); }
};

TEST_F(ExactDecimalTest, ShortestFormsOfTypicalValues)
{
    EXPECT_EQ(ExactDecimal(-0.75L), "-0.75");
    EXPECT_EQ(ExactDecimal(1.5L), "1.5");
    EXPECT_EQ(ExactDecimal(0), "0");
    EXPECT_EQ(ExactDecimal(0.1L), "0.1");         // the extended value nearest to 0.1
    EXPECT_EQ(ExactDecimal(1.5L / 1024), "0.00146484375");
    EXPECT_EQ(ExactDecimal(-0.0L), "-0");
    EXPECT_EQ(ExactDecimal(1e-11L), "1e-11");
}

// Random bit patterns over the whole finite range: each text reads back to the same 80-bit
// value, has at most 21 significant digits, and no shorter text of the general format does.
TEST_F(ExactDecimalTest, RoundTripsThroughStrtoldWithTheFewestDigits)
{
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> exponent(-16000, 16000);
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        const Real value = std::ldexp(static_cast<Real>(random()) / 18446744073709551616.0L, exponent(random)) *
                           ((random() & 1) ? -1 : 1);
        if (value == 0 || !std::isfinite(value)) {
            continue;
        }
        const std::string text = ExactDecimal(value);
        ASSERT_TRUE(SameBits(ReadBack(text), value)) << text;
        const int digits = SignificantDigits(text);
        ASSERT_LE(digits, 21) << text;
        if (digits > 1) {
            char shorter[128];  // the same value with one significant digit fewer
            std::snprintf(shorter, sizeof shorter, "%.*Le", digits - 2, value);
            ASSERT_FALSE(SameBits(ReadBack(shorter), value)) << text << " could be " << shorter;
        }
        ++checked;
    }
    EXPECT_GT(checked, 19000);
}

// A few drawn planes: the line the window writes must come back through the renderer's own
// command-line reading as exactly that plane.
struct DrawnCase {
    const char* name;
    PictureDescription drawn;
    const char* image;
};

void PrintTo(const DrawnCase& c, std::ostream* os) { *os << c.name; }

class RenderCommandRoundTrip : public ::testing::TestWithParam<DrawnCase> {};

TEST_P(RenderCommandRoundTrip, ReadsBackAsTheDrawnPlane)
{
    const PictureDescription& drawn = GetParam().drawn;
    const std::string line = RenderCommandLine(drawn, GetParam().image);
    // Every character is one a shell takes literally, so splitting at blanks is the shell's
    // reading of the line.
    EXPECT_EQ(line.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.,=+/ "),
              std::string::npos)
        << line;
    const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '));
    ASSERT_EQ(words.first(), QLatin1String("vortane-render"));
    const auto parsed = ParseCommandLine(words);
    ASSERT_TRUE(parsed.request) << parsed.text.toStdString() << "\n" << line;

    const ExplorerState state = StateForRequest(*parsed.request);
    const PlaneView& view = drawn.plane == PlaneKind::P ? state.PView : state.ZView;
    EXPECT_EQ(parsed.request->plane, drawn.plane);
    EXPECT_EQ(state.Degree, drawn.degree);
    EXPECT_TRUE(SameBits(view.Xc, drawn.xc)) << line;
    EXPECT_TRUE(SameBits(view.Yc, drawn.yc)) << line;
    EXPECT_TRUE(SameBits(view.HalfX, drawn.halfX)) << line;
    EXPECT_TRUE(SameBits(view.HalfY, drawn.halfY)) << line;
    if (drawn.plane == PlaneKind::Z) {
        EXPECT_TRUE(SameBits(state.Px, drawn.px)) << line;
        EXPECT_TRUE(SameBits(state.Py, drawn.py)) << line;
        EXPECT_EQ(state.JNmax, drawn.limit);
        EXPECT_EQ(state.JColors, drawn.colors);
    } else {
        EXPECT_EQ(state.MNmax, drawn.limit);
        EXPECT_EQ(state.MColors, drawn.colors);
    }
    EXPECT_EQ(parsed.request->channels.R, drawn.channels.R);
    EXPECT_EQ(parsed.request->channels.G, drawn.channels.G);
    EXPECT_EQ(parsed.request->channels.B, drawn.channels.B);
    EXPECT_EQ(parsed.request->imagePath.toStdString(), GetParam().image);
}

// 1.5 halved 37 times and a centre that needs all 21 digits: a deep zoom of the window.
const Real kDeepHalf = 1.5L / 137438953472.0L;
const Real kDeepX = -0.743643887037158704752191506114774L;
const Real kDeepY = 0.131825904205311970493132056385139L;

INSTANTIATE_TEST_SUITE_P(
    Planes, RenderCommandRoundTrip,
    ::testing::Values(
        DrawnCase{"PHome", {PlaneKind::P, 2, -0.75L, 0, 1.5L, 1.5L, 0, 0, 100, 340, {1, 1, 0}}, "vortane-mandel.png"},
        DrawnCase{"PDeepDegree5",
                  {PlaneKind::P, 5, kDeepX, kDeepY, kDeepHalf, kDeepHalf, 0.5L, 0.25L, 2147483647, 1000, {0, 0, 1}},
                  "vortane-mandel.png"},
        DrawnCase{"ZNegativeParameter",
                  {PlaneKind::Z, 3, -1.0L / 3, 2.0L / 7, 0.0625L, 0.0625L, -0.1875L, -0.75L, 17, 1, {1, 0, 1}},
                  "vortane-julia.png"},
        DrawnCase{"ZHalfHeightOfItsOwn",
                  {PlaneKind::Z, 2, 0, -0.0L, 2, 1.125L, kDeepX, kDeepY, 100, 270, {1, 1, 1}}, "vortane-julia.png"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortane
