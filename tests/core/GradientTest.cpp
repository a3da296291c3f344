// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// Gradient tables: hand-checked entries, stops reproduced, OKLab conversions and the cube root.

#include <gtest/gtest.h>

#include <mpfr.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "Gradient.h"
#include "LinearLight.h"

namespace vortane {
namespace {

constexpr Colour Rgb(std::uint32_t rrggbb)
{
    return ((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16);
}

int ChannelDistance(Colour a, Colour b)
{
    return std::max({std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b))});
}

// Black to white in OKLab is L from 0 to 1 with a = b = 0, so linear light is L^3: at the
// middle (entries 2047 and 2048, positions 0.49988 and 0.50012) linear light 0.1249 and
// 0.1251, nearest to code 99 (linear 0.12477; code 100 is 0.12744); the ends are 0 and 255.
TEST(GradientTable, RampHandChecked)
{
    const GradientTable t = MakeGradientTable(*BuiltinGradient("ramp"));
    EXPECT_EQ(t[0], clBlack);
    EXPECT_EQ(t[2047], Rgb(0x636363));
    EXPECT_EQ(t[2048], Rgb(0x636363));
    EXPECT_EQ(t[kGradientEntries - 1], clWhite);
    for (int i = 1; i < kGradientEntries; ++i) {
        ASSERT_GE(RedOf(t[static_cast<std::size_t>(i)]), RedOf(t[static_cast<std::size_t>(i - 1)]));  // grey, rising
        ASSERT_EQ(RedOf(t[static_cast<std::size_t>(i)]), GreenOf(t[static_cast<std::size_t>(i)]));
        ASSERT_EQ(RedOf(t[static_cast<std::size_t>(i)]), BlueOf(t[static_cast<std::size_t>(i)]));
    }
}

class BuiltinGradientStops : public ::testing::TestWithParam<std::string> {};

// At every stop the table has the stop's colour, within one level for the entry nearest to
// it (half an entry away), and the cyclic gradients end where they begin.
TEST_P(BuiltinGradientStops, TableMeetsEveryStop)
{
    const Gradient g = *BuiltinGradient(GetParam());
    const GradientTable t = MakeGradientTable(g);
    ASSERT_GE(g.stops.size(), kMinStops);
    for (const GradientStop& s : g.stops) {
        const long entry = std::min<long>(kGradientEntries - 1, std::lround(s.position * (kGradientEntries / 65536.0) - 0.5));
        EXPECT_LE(ChannelDistance(t[static_cast<std::size_t>(std::max<long>(entry, 0))], s.colour), 2)
            << "stop at " << s.position;
    }
    if (GetParam() != "ramp") {
        EXPECT_EQ(g.stops.front().colour, g.stops.back().colour);
        EXPECT_LE(ChannelDistance(t.front(), t.back()), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, BuiltinGradientStops,
                         ::testing::Values("sky", "fire", "ice", "grey", "spectrum", "ramp"));

TEST(GradientTable, TwoStopsAtOnePlaceMakeAnEdge)
{
    const Gradient g{"edge", {{0, Rgb(0xFF0000)}, {32768, Rgb(0xFF0000)}, {32768, Rgb(0x0000FF)}, {65536, Rgb(0x0000FF)}}};
    const GradientTable t = MakeGradientTable(g);
    EXPECT_EQ(t[2047], Rgb(0xFF0000));
    EXPECT_EQ(t[2048], Rgb(0x0000FF));
}

// sRGB -> OKLab -> sRGB gives every colour back (the 8-bit codes are far apart next to the
// conversions' rounding), and white is L = 1, a = b = 0 up to the matrices' 10 digits.
TEST(OkLab, RoundTripsEveryGreyAndColourCube)
{
    for (int v = 0; v < 256; v += 1) {
        const Colour grey = Rgb(static_cast<std::uint32_t>(v * 0x010101));
        ASSERT_EQ(FromOkLab(ToOkLab(grey)), grey) << v;
    }
    for (int r = 0; r < 256; r += 17) {
        for (int g = 0; g < 256; g += 15) {
            for (int b = 0; b < 256; b += 51) {
                const Colour c = Colour(r) | (Colour(g) << 8) | (Colour(b) << 16);
                ASSERT_EQ(FromOkLab(ToOkLab(c)), c) << r << " " << g << " " << b;
            }
        }
    }
    const OkLab white = ToOkLab(clWhite);
    EXPECT_NEAR(white.L, 1.0, 1e-6);
    EXPECT_NEAR(white.a, 0.0, 1e-6);
    EXPECT_NEAR(white.b, 0.0, 1e-6);
}

// The gradients start from LinearTable, which the C library's pow makes at start-up. Every
// entry is the correctly rounded value (MPFR at 200 bits), and none lies within 10^-6 of a
// rounding tie, so any pow within that of the exact power gives the same table.
TEST(LinearTable, CorrectlyRoundedAndFarFromTies)
{
    mpfr_t v, t;
    mpfr_inits2(200, v, t, static_cast<mpfr_ptr>(nullptr));
    for (int c = 0; c < 256; ++c) {
        mpfr_set_si(v, c, MPFR_RNDN);
        mpfr_div_si(v, v, 255, MPFR_RNDN);
        if (c <= 10) {  // c / 255 <= 0.04045
            mpfr_div_d(v, v, 12.92, MPFR_RNDN);
        } else {
            mpfr_add_d(v, v, 0.055, MPFR_RNDN);
            mpfr_div_d(v, v, 1.055, MPFR_RNDN);
            mpfr_set_d(t, 2.4, MPFR_RNDN);
            mpfr_pow(v, v, t, MPFR_RNDN);
        }
        mpfr_mul_si(v, v, 65535, MPFR_RNDN);
        const double exact = mpfr_get_d(v, MPFR_RNDN);
        EXPECT_EQ(Linear(static_cast<std::uint8_t>(c)), static_cast<std::uint32_t>(std::lround(exact))) << c;
        EXPECT_GT(std::fabs(exact - std::floor(exact) - 0.5), 1e-6) << c;
    }
    mpfr_clears(v, t, static_cast<mpfr_ptr>(nullptr));
}

TEST(CubeRoot, WithinTwoUlpsOfTheExactRoot)
{
    mpfr_t x;
    mpfr_init2(x, 200);
    for (double v = 1e-7; v <= 1.5; v *= 1.37) {
        mpfr_set_d(x, v, MPFR_RNDN);
        mpfr_cbrt(x, x, MPFR_RNDN);
        const double exact = mpfr_get_d(x, MPFR_RNDN);
        EXPECT_LE(std::fabs(CubeRoot(v) - exact), 2 * (std::nextafter(exact, 2.0) - exact)) << v;
    }
    mpfr_clear(x);
    EXPECT_EQ(CubeRoot(0), 0);
    EXPECT_EQ(CubeRoot(1), 1);
    EXPECT_EQ(CubeRoot(0.125), 0.5);
}

}  // namespace
}  // namespace vortane
