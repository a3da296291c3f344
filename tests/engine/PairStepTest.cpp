// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The x87 pair steps that keep what the smooth colouring needs of an escaped lane: each lane
// takes the escape loop's steps and, when it fails its bailout test, stays at the very state
// that failed it (StepOrbitPairKeeping) or is taken one step on with the failed square kept
// (StepOrbitPairFinishing); the run ends as StepOrbitPair's does.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "EscapeLoop.h"
#include "OrbitExtras.h"
#include "PairStepX87.h"

namespace vortane {
namespace {

bool SameBits(Real a, Real b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

struct PairCase {
    std::string name;
    Real x0, y0, x1, y1;  // the lanes' states
    Real cx;              // shared
    Real cy0, cy1;
    int steps;
    float bound;
    PairStop expected;  // how the run ends (so that the table covers every way)
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

// One lane alone: the steps of the escape loop with the bailout test s < bound, at most
// `steps`; returns the steps taken, leaving (x, y) at the state that failed the test.
int LaneAlone(Real& x, Real& y, Real cx, Real cy, int steps, Real bound)
{
    int i = 0;
    while (i < steps && x * x + y * y < bound) {
        const Real t = PowerRe<2>(x, y) + cx;
        y = PowerIm<2>(x, y) + cy;
        x = t;
        ++i;
    }
    return i;
}

// The pair with a case's lanes.
OrbitPair PairOf(const PairCase& c)
{
    OrbitPair pair;
    pair.x[0] = c.x0;
    pair.y[0] = c.y0;
    pair.x[1] = c.x1;
    pair.y[1] = c.y1;
    pair.cx = c.cx;
    pair.cy[0] = c.cy0;
    pair.cy[1] = c.cy1;
    return pair;
}

class PairStepKeeping : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairStepKeeping, LanesEndAtTheStateThatFailedTheirTest)
{
    const PairCase& c = GetParam();
    OrbitPair pair = PairOf(c);
    const PairRun run = StepOrbitPairKeeping(pair, c.steps, c.bound);
    EXPECT_EQ(run.stop, c.expected);

    Real x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
    const int n0 = LaneAlone(x0, y0, c.cx, c.cy0, c.steps, c.bound);
    const int n1 = LaneAlone(x1, y1, c.cx, c.cy1, c.steps, c.bound);
    // Lane 0 steps before lane 1 in every round: the first lane to fail ends the run, lane 0
    // when both fail in the same round; lane 1 then took as many steps as lane 0.
    if (n0 == c.steps && n1 == c.steps) {
        EXPECT_EQ(run.stop, PairStop::Done);
        EXPECT_EQ(run.done, c.steps);
        EXPECT_TRUE(SameBits(pair.x[0], x0) && SameBits(pair.y[0], y0));
        EXPECT_TRUE(SameBits(pair.x[1], x1) && SameBits(pair.y[1], y1));
    } else if (n0 <= n1) {
        EXPECT_EQ(run.stop, PairStop::Lane0Escaped);
        EXPECT_EQ(run.done, n0);
        EXPECT_TRUE(SameBits(pair.x[0], x0) && SameBits(pair.y[0], y0));
        Real x = c.x1, y = c.y1;
        ASSERT_EQ(LaneAlone(x, y, c.cx, c.cy1, n0, c.bound), n0);
        EXPECT_TRUE(SameBits(pair.x[1], x) && SameBits(pair.y[1], y));
    } else {
        EXPECT_EQ(run.stop, PairStop::Lane1Escaped);
        EXPECT_EQ(run.done, n1);
        EXPECT_TRUE(SameBits(pair.x[1], x1) && SameBits(pair.y[1], y1));
        Real x = c.x0, y = c.y0;
        ASSERT_EQ(LaneAlone(x, y, c.cx, c.cy0, n1 + 1, c.bound), n1 + 1);
        EXPECT_TRUE(SameBits(pair.x[0], x) && SameBits(pair.y[0], y));
    }
}

const Real kNaN = std::numeric_limits<Real>::quiet_NaN();
const float kFar = static_cast<float>(kExtrasRadiusSquared);

const PairCase kPairCases[] = {
    {"BothStay", 0, 0, 0, 0, -0.1L, 0.1L, 0.2L, 64, 4.0f, PairStop::Done},
    {"Lane0EscapesFirst", 0, 0, 0, 0, 0.3L, 0.0L, 0.5L, 64, 4.0f, PairStop::Lane0Escaped},
    {"Lane1EscapesFirst", 0, 0, 0, 0, 0.3L, 0.5L, 0.0L, 64, 4.0f, PairStop::Lane1Escaped},
    {"SameRound", 0, 0, 0, 0, 0.5L, 0.5L, -0.5L, 64, 4.0f, PairStop::Lane0Escaped},
    {"Lane0AtOnce", 2.5L, 0, 0, 0, -0.1L, 0.0L, 0.0L, 10, 4.0f, PairStop::Lane0Escaped},
    {"Lane1AtOnce", 0, 0, 0, -3.0L, -0.1L, 0.0L, 0.0L, 10, 4.0f, PairStop::Lane1Escaped},
    {"Lane1AfterOneStep", 0, 0, 0, 0, -0.1L, 0.0L, 2.5L, 10, 4.0f, PairStop::Lane1Escaped},
    {"NaNLane1", 0, 0, kNaN, 0, -0.1L, 0.0L, 0.0L, 10, 4.0f, PairStop::Lane1Escaped},
    {"OneStep", 0.5L, 0.5L, -0.5L, 0.25L, -0.1L, 0.1L, -0.1L, 1, 4.0f, PairStop::Done},
    // Past the escape, to |z|^2 >= 2^16, the lanes' step counts cut short by `steps`.
    {"PastTheEscape", 1.9L, 1.0L, -2.0L, 0.5L, -0.75L, 0.1L, -0.1L, 64, kFar, PairStop::Lane0Escaped},
    {"PastTheEscapeCut", 1.9L, 1.0L, -2.0L, 0.5L, -0.75L, 0.1L, -0.1L, 2, kFar, PairStop::Done},
    {"SlowLeaver", -2.0000001L, 0, 3.0L, 3.0L, -2.0000001L, 0.0L, 0.0L, 64, kFar, PairStop::Lane1Escaped},
};

INSTANTIATE_TEST_SUITE_P(Runs, PairStepKeeping, ::testing::ValuesIn(kPairCases),
                         [](const auto& info) { return info.param.name; });

// The pair step that completes an escaped lane's failed step: the same runs as StepOrbitPair's
// (the escape loop's bound 4), the escaped lane at the state one step after the one that failed
// and s[lane] the square that failed; the other lane as in every pair run.
class PairStepFinishing : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairStepFinishing, EscapedLaneIsOneStepOnWithItsFailedSquare)
{
    const PairCase& c = GetParam();
    ASSERT_EQ(c.bound, 4.0f);
    OrbitPair pair = PairOf(c);
    OrbitPair plain = pair;
    const PairRun run = StepOrbitPairFinishing(pair, c.steps);
    const PairRun plainRun = StepOrbitPair(plain, c.steps);
    EXPECT_EQ(run.stop, c.expected);
    EXPECT_EQ(run.stop, plainRun.stop);
    EXPECT_EQ(run.done, plainRun.done);
    const int escaped = run.stop == PairStop::Done ? -1 : run.stop == PairStop::Lane0Escaped ? 0 : 1;
    const Real start[2][2] = {{c.x0, c.y0}, {c.x1, c.y1}};
    const Real cy[2] = {c.cy0, c.cy1};
    for (int lane = 0; lane < 2; ++lane) {
        const int steps = run.done + (escaped == 1 && lane == 0 ? 1 : 0);
        Real x = start[lane][0];
        Real y = start[lane][1];
        ASSERT_EQ(LaneAlone(x, y, c.cx, cy[lane], steps, 4), steps);
        if (lane == escaped) {
            const Real s = x * x + y * y;
            EXPECT_FALSE(s < 4);
            EXPECT_TRUE(SameBits(pair.s[lane], s) || (s != s && pair.s[lane] != pair.s[lane])) << "lane " << lane;
            const Real t = PowerRe<2>(x, y) + c.cx;
            y = PowerIm<2>(x, y) + cy[lane];
            x = t;
        }
        EXPECT_TRUE(SameBits(pair.x[lane], x) || (x != x && pair.x[lane] != pair.x[lane])) << "lane " << lane;
        EXPECT_TRUE(SameBits(pair.y[lane], y) || (y != y && pair.y[lane] != pair.y[lane])) << "lane " << lane;
    }
}

std::vector<PairCase> EscapeLoopCases()
{
    std::vector<PairCase> cases;
    for (const PairCase& c : kPairCases) {
        if (c.bound == 4.0f) {
            cases.push_back(c);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Runs, PairStepFinishing, ::testing::ValuesIn(EscapeLoopCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vortane
