// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <gmp.h>

#include <climits>
#include <set>

#include "LogColouring.h"

using namespace vortane;

namespace {

// The exact threshold of step k, by GMP: the smallest m with m^32 >= 2^k (the 32nd root of
// 2^k, rounded up).
std::uint64_t ExactThreshold(int k)
{
    mpz_t power, root;
    mpz_init(power);
    mpz_init(root);
    mpz_ui_pow_ui(power, 2, static_cast<unsigned long>(k));
    const bool exact = mpz_root(root, power, 32) != 0;
    const std::uint64_t m = mpz_get_ui(root) + (exact ? 0 : 1);
    mpz_clear(root);
    mpz_clear(power);
    return m;
}

// Every band boundary, checked against big-integer arithmetic: the count whose 1 + count is
// step k's threshold is the first to reach step k, the count before it is below step k. (At
// small counts one count spans several steps: 1 + count = 2 is steps 1 to 32 at once.)
TEST(LogColouringTest, EveryStepBoundaryIsExact)
{
    for (int k = 1; k <= 992; ++k) {
        const std::uint64_t m = ExactThreshold(k);
        ASSERT_GE(m, 2u);
        ASSERT_LE(m, 1ull << 31);
        const auto first = static_cast<std::int32_t>(m - 1);
        ASSERT_GE(LogBandStep(first), k) << "count " << first;
        ASSERT_LT(LogBandStep(first - 1), k) << "count " << first - 1;
    }
}

TEST(LogColouringTest, HandCheckedSteps)
{
    // floor(32 * log2(1 + count)): log2 3 = 1.58496..., log2 10 = 3.32192..., log2 1000 = 9.96578...
    const struct {
        std::int32_t count;
        int step;
    } cases[] = {{0, 0}, {1, 32}, {2, 50}, {3, 64}, {9, 106}, {999, 318}, {1023, 320},
                 {INT_MAX, 992}, {INT_MAX - 1, 991}, {-5, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(LogBandStep(c.count), c.step) << "count " << c.count;
    }
    // The position wraps on a cycle of 256 with the offset, at any offset without overflow.
    EXPECT_EQ(LogBandColour(1, 1000, 0, {1, 1, 1}), LogBandColour(0, 1000, 32, {1, 1, 1}));
    EXPECT_EQ(LogBandColour(0, 1000, INT_MAX, {1, 1, 1}), LogBandColour(0, 1000, INT_MAX - 256, {1, 1, 1}));
    EXPECT_EQ(LogBandColour(3, 1000, INT_MIN, {1, 1, 1}), LogBandColour(3, 1000, INT_MIN + 256, {1, 1, 1}));
}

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
    // The palette choice is the planes' palette, white rule included.
    EXPECT_EQ(ExploreColour(ColouringKind::Palette, PlaneKind::P, 3, 100, 1000, {1, 1, 0}), clWhite);
    EXPECT_EQ(ExploreColour(ColouringKind::Palette, PlaneKind::Z, 3, 100, 270, {1, 1, 0}),
              EscapeColour(PlaneKind::Z, 3, 100, 270, {1, 1, 0}));
}

// Only the log kind colours counts in log bands; every other kind, the gradient ones
// included (their pictures colour counts only where no sample is kept), gives the plane's
// palette, on both planes and through the limit.
TEST(LogColouringTest, ExploreColourFollowsTheKind)
{
    const struct {
        ColouringKind kind;
        bool logBands;
    } cases[] = {{ColouringKind::Palette, false},
                 {ColouringKind::Log, true},
                 {ColouringKind::Smooth, false},
                 {ColouringKind::Distance, false}};
    for (const auto& c : cases) {
        for (const PlaneKind plane : {PlaneKind::P, PlaneKind::Z}) {
            for (const std::int32_t count : {0, 3, 40, 999, 1000}) {
                const Colour expected = c.logBands ? LogBandColour(count, 1000, 270, {1, 0, 1})
                                                   : EscapeColour(plane, count, 1000, 270, {1, 0, 1});
                EXPECT_EQ(ExploreColour(c.kind, plane, count, 1000, 270, {1, 0, 1}), expected)
                    << ColouringName(c.kind) << " count " << count;
            }
        }
    }
}

}  // namespace
