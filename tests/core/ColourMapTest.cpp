// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// From samples to colours: positions on the gradient by density and offset, the interior,
// the distance colouring, shading, and the palette choices equal to today's colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "ColourMap.h"
#include "EscapeLoop.h"
#include "GradientFile.h"
#include "LogColouring.h"

namespace vortane {
namespace {

ColourChoice Smooth(std::int64_t densityMicro, std::int64_t offsetMicro = 0)
{
    ColourChoice c;
    c.kind = ColouringKind::Smooth;
    c.density = densityMicro;
    c.offset = offsetMicro;
    return c;
}

ColourSample Nu(double counts)
{
    ColourSample s;
    s.count = static_cast<std::int32_t>(counts);
    s.nu = static_cast<std::int64_t>(counts * 4294967296.0);
    return s;
}

struct PositionCase {
    double nu;
    std::int64_t density;  // millionths
    std::int64_t offset;   // millionths
    int entry;             // hand-computed: frac(nu / density + offset) * 4096
};

class SmoothPosition : public ::testing::TestWithParam<PositionCase> {};

TEST_P(SmoothPosition, PicksTheEntryOfTheCyclePosition)
{
    const PositionCase& p = GetParam();
    const Gradient g = *BuiltinGradient("spectrum");
    const GradientTable t = MakeGradientTable(g);
    const ColourMap map(Smooth(p.density, p.offset), g);
    EXPECT_EQ(map.SampleColour(Nu(p.nu), 1000), t[static_cast<std::size_t>(p.entry)]);
}

INSTANTIATE_TEST_SUITE_P(Table, SmoothPosition,
                         ::testing::Values(PositionCase{10.0, 20 * kMicro, 0, 2048},     // half a cycle
                                           PositionCase{25.0, 20 * kMicro, 0, 1024},     // 1.25 cycles
                                           PositionCase{25.0, 20 * kMicro, 500000, 3072},
                                           PositionCase{3.0, 4 * kMicro, 250000, 0},     // 0.75 + 0.25
                                           PositionCase{1.5, 2500000, 0, 2457},          // 0.6 cycles
                                           PositionCase{999.0, 1000 * kMicro, 0, 4091}));

// The extremes stay in range: the largest smooth value at the finest density and an offset,
// the largest distance; each gives an entry of the table.
TEST(ColourMap, ExtremeValuesGiveTableEntries)
{
    const Gradient g = *BuiltinGradient("fire");
    const GradientTable t = MakeGradientTable(g);
    const auto inTable = [&](Colour c) { return std::find(t.begin(), t.end(), c) != t.end(); };
    ColourChoice c = Smooth(1, 999999);
    const ColourMap fine(c, g);
    ColourSample s;
    s.count = INT32_MAX - 1;
    const OrbitExtras e{1e300L, 1e300L, 0, 0, 0};
    s.nu = SmoothValue(2, INT32_MAX - 1, INT32_MAX, e);
    EXPECT_GT(s.nu, 0);
    EXPECT_TRUE(inTable(fine.SampleColour(s, INT32_MAX)));
    c.scale = DensityScale::Log;
    EXPECT_TRUE(inTable(ColourMap(c, g).SampleColour(s, INT32_MAX)));
    c.kind = ColouringKind::Distance;
    s.distance = kMaxDistance;
    EXPECT_EQ(ColourMap(c, g).SampleColour(s, INT32_MAX), t.back());
}

TEST(ColourMap, InteriorColourAtTheLimit)
{
    ColourChoice c = Smooth(20 * kMicro);
    c.interior = 0x123456;
    const ColourMap map(c, *BuiltinGradient("sky"));
    EXPECT_EQ(map.SampleColour(Nu(1000), 1000), 0x123456u);
}

// Log scale: log2(1 + nu) cycles per density doublings; nu = 3 is exactly 2 doublings.
TEST(ColourMap, LogScaleCountsDoublings)
{
    ColourChoice c = Smooth(4 * kMicro);
    c.scale = DensityScale::Log;
    const Gradient g = *BuiltinGradient("fire");
    const GradientTable t = MakeGradientTable(g);
    const ColourMap map(c, g);
    EXPECT_EQ(map.SampleColour(Nu(3.0), 1000), t[2048]);  // 2 / 4 of a cycle
    EXPECT_EQ(map.SampleColour(Nu(15.0), 1000), t[0]);    // 4 / 4
}

// Distance: log2(1 + pixels) / density along the gradient, the end beyond it; the set's edge
// is the gradient's start.
TEST(ColourMap, DistanceRunsAlongTheGradientOnce)
{
    ColourChoice c;
    c.kind = ColouringKind::Distance;
    const Gradient g = *BuiltinGradient("ramp");
    const GradientTable t = MakeGradientTable(g);
    const ColourMap map(c, g);  // 8 doublings
    ColourSample s;
    s.count = 5;
    s.distance = 0;
    EXPECT_EQ(map.SampleColour(s, 100), t[0]);
    s.distance = 15 * kFixedOne;  // log2(16) = 4 doublings: half way
    EXPECT_EQ(map.SampleColour(s, 100), t[2048]);
    s.distance = kMaxDistance;
    EXPECT_EQ(map.SampleColour(s, 100), clWhite);
}

// Shading halves or removes the light: white at half its linear light is code 188 (linear
// 0.5029; code 187 is 0.4969), at none black.
TEST(ColourMap, ShadingByLinearLight)
{
    EXPECT_EQ(ShadeColour(clWhite, 32768), 0xBCBCBCu);
    EXPECT_EQ(ShadeColour(clWhite, 0), clBlack);
    EXPECT_EQ(ShadeColour(0x336699, 65536), 0x336699u);
    ColourChoice c = Smooth(20 * kMicro);
    c.shade = 2 * kMicro;
    c.gradient = "grey";
    const Gradient g = *BuiltinGradient("grey");
    const ColourMap map(c, g);
    ColourSample s = Nu(10.0);  // the middle of "grey": white
    s.distance = kFixedOne;     // 1 of 2 pixels
    EXPECT_EQ(map.SampleColour(s, 100), ShadeColour(MakeGradientTable(g)[2048], 32768));
    s.distance = 3 * kFixedOne;
    EXPECT_EQ(map.SampleColour(s, 100), MakeGradientTable(g)[2048]);
}

// The palette and log choices give today's colours for every count.
TEST(ColourMap, PaletteAndLogAreTodaysColours)
{
    const ColourMap palette(ColourChoice{}, *BuiltinGradient("sky"));
    ColourChoice logChoice;
    logChoice.kind = ColouringKind::Log;
    const ColourMap log(logChoice, *BuiltinGradient("sky"));
    const Channels channels{1, 0, 1};
    for (const PlaneKind plane : {PlaneKind::P, PlaneKind::Z}) {
        for (std::int32_t count = 0; count <= 3000; count += 7) {
            ColourSample s;
            s.count = count;
            ASSERT_EQ(palette.PixelColour(plane, 3000, 340, channels, s), EscapeColour(plane, count, 3000, 340, channels));
            ASSERT_EQ(log.PixelColour(plane, 3000, 270, channels, s), LogBandColour(count, 3000, 270, channels));
        }
    }
}

TEST(ColourMap, ExtrasAsTheChoiceNeeds)
{
    ColourChoice c;
    EXPECT_EQ(ExtrasFor(c), ExtrasKind::None);
    c.kind = ColouringKind::Log;
    EXPECT_EQ(ExtrasFor(c), ExtrasKind::None);
    c.kind = ColouringKind::Smooth;
    EXPECT_EQ(ExtrasFor(c), ExtrasKind::Final);
    c.shade = 1;
    EXPECT_EQ(ExtrasFor(c), ExtrasKind::Derivative);
    c.kind = ColouringKind::Distance;
    c.shade = 0;
    EXPECT_EQ(ExtrasFor(c), ExtrasKind::Derivative);
}

// A whole pixel: the sample from the escape count and the replayed orbit, its colour the
// gradient entry of its smooth value.
TEST(ColourMap, SampleOfAnEscapedPixel)
{
    const ColourChoice c = Smooth(kMicro);
    const std::int32_t n = EscapeCount(2, 0, 0, 0.5L, 0.5L, 1000);
    ASSERT_LT(n, 1000);
    const OrbitExtras e = PixelExtras(2, PlaneKind::P, 0.5L, 0.5L, 0, 0, 0, 0, n, 1000, ExtrasFor(c));
    const ColourSample s = MakeColourSample(c, 2, n, 1000, e, 1e-3L);
    EXPECT_EQ(s.count, n);
    EXPECT_EQ(s.nu, SmoothValue(2, n, 1000, e));
    EXPECT_EQ(s.distance, 0);
    const Gradient g = *BuiltinGradient("sky");
    const ColourMap map(c, g);
    EXPECT_EQ(map.SampleColour(s, 1000), MakeGradientTable(g)[static_cast<std::uint32_t>(s.nu) >> 20]);
}

}  // namespace
}  // namespace vortane
