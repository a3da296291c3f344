// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include "DepthLimit.h"

namespace vortane {
namespace {

struct DepthCase {
    PlaneKind plane;
    Real half;
    std::int32_t limit;
};

class DepthLimitTable : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DepthLimitTable, FollowsTheStatedRule)
{
    ExplorePlace place;
    place.plane = GetParam().plane;
    place.half = GetParam().half;
    place.limit = 7;  // the place's own limit plays no part
    EXPECT_EQ(DepthLimit(place), GetParam().limit);
}

INSTANTIATE_TEST_SUITE_P(
    Views, DepthLimitTable,
    ::testing::Values(
        // Flat at 100 down to a magnification of 100, also for views wider than home.
        DepthCase{PlaneKind::P, 1e6L, 100}, DepthCase{PlaneKind::P, 1.5L, 100}, DepthCase{PlaneKind::P, 1.5e-2L, 100},
        // Then 100 * (decades / 2)^2, rounded.
        DepthCase{PlaneKind::P, 1.5e-3L, 225}, DepthCase{PlaneKind::P, 1.5e-4L, 400},
        DepthCase{PlaneKind::P, 1.5e-10L, 2500}, DepthCase{PlaneKind::P, 1.5e-16L, 6400},
        DepthCase{PlaneKind::P, 1.5e-40L, 40000},
        // The Julia plane's home half-width is 2.
        DepthCase{PlaneKind::Z, 2e-4L, 400}, DepthCase{PlaneKind::Z, 1.5e-4L, 425},
        // Near the end of the 80-bit range, still an integer limit.
        DepthCase{PlaneKind::P, 1.5e-4900L, 600250000}));

TEST(DepthLimit, RisesWithEveryStepDeeper)
{
    ExplorePlace place;
    std::int32_t last = DepthLimit(place);
    for (int step = 0; step < 200; ++step) {
        place.half /= 2;
        const std::int32_t next = DepthLimit(place);
        EXPECT_GE(next, last) << place.half;
        last = next;
    }
    EXPECT_GT(last, 100);
}

}  // namespace
}  // namespace vortane
