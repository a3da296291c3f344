// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <set>

#include "LogColouring.h"

using namespace vortane;

namespace {

// At a high limit the palette gives the low counts one colour; the log bands still tell them apart.
TEST(LogColouringTest, DoesNotFlattenAtHighLimits)
{
    const std::int32_t limit = 1000000;
    const Channels channels{1, 1, 1};
    std::set<Colour> palette;
    std::set<Colour> bands;
    for (const std::int32_t count : {10, 20, 40, 80, 160, 320}) {
        palette.insert(EscapeColour(PlaneKind::Z, count, limit, 270, channels));
        bands.insert(LogBandColour(count, limit, 1, channels));
    }
    EXPECT_EQ(palette.size(), 1u);
    EXPECT_EQ(bands.size(), 6u);
    // A doubling moves the same way along the cycle at any count.
    EXPECT_EQ(LogBandColour(1023, limit, 1, channels), LogBandColour(1023, 2 * limit, 1, channels));
}

TEST(LogColouringTest, LimitIsBlackAndChannelsMask)
{
    const struct {
        std::int32_t count, limit;
        Channels channels;
    } cases[] = {{100, 100, {1, 1, 1}}, {7, 100, {0, 0, 0}}, {5, 5, {1, 0, 0}}};
    for (const auto& c : cases) {
        EXPECT_EQ(LogBandColour(c.count, c.limit, 1, c.channels), clBlack);
    }
    for (std::int32_t count = 0; count < 5000; count += 37) {
        const Colour all = LogBandColour(count, 1 << 30, 300, {1, 1, 1});
        EXPECT_EQ(LogBandColour(count, 1 << 30, 300, {1, 0, 0}), all & 0x0000FFu);
        EXPECT_EQ(LogBandColour(count, 1 << 30, 300, {0, 1, 0}), all & 0x00FF00u);
        EXPECT_EQ(LogBandColour(count, 1 << 30, 300, {0, 0, 1}), all & 0xFF0000u);
    }
    // The palette choice is the design palette, white rule included.
    EXPECT_EQ(ExploreColour(ExploreColouring::Palette, PlaneKind::P, 3, 100, 1000, {1, 1, 0}), clWhite);
    EXPECT_EQ(ExploreColour(ExploreColouring::Palette, PlaneKind::Z, 3, 100, 270, {1, 1, 0}),
              EscapeColour(PlaneKind::Z, 3, 100, 270, {1, 1, 0}));
}

}  // namespace
