// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "EngineTestSupport.h"
#include "FastEngine.h"

using namespace vortane;
using namespace vortane::test;

namespace {

// Builds a degree-2 job on plane P from the given view and iteration limit, so the tests below
// differ only in view and limit.
EscapeJob PlaneJob(PlaneView view, std::int32_t limit)
{
    EscapeJob job;
    job.plane = PlaneKind::P;
    job.degree = 2;
    job.view = view;
    job.limit = limit;
    return job;
}

TEST(FastEngineDelivery, EveryColumnOnceFromLeftToRightCompleteOnTheCallingThread)
{
    // Columns of very different cost: the interior ones run to the limit, the outer ones
    // escape at once, so the threads finish them in a scrambled order.
    const EscapeJob job = PlaneJob(WindowView(PlaneKind::P, -0.75L, 0, 1.5L), 3000);
    FastEngine fast;
    const Delivery d = Collect(fast, job);

    // One delivery per column, so a dropped or repeated column shows up in the size before the
    // per-column checks run.
    ASSERT_EQ(d.columns.size(), static_cast<std::size_t>(job.Columns()));
    for (std::size_t c = 0; c < d.columns.size(); ++c) {
        // Delivery c must carry column Left + c. With Left 10, the third delivery (c = 2) must be
        // column 12, which fails if columns reach the sink in the order the threads finish them.
        EXPECT_EQ(d.columns[c], job.view.Left + static_cast<int>(c));
        EXPECT_EQ(d.counts[c].size(), static_cast<std::size_t>(job.Rows()));
        // The sink must run on the test's own thread even though other threads compute the
        // columns.
        EXPECT_EQ(d.threads[c], std::this_thread::get_id());
    }
}

TEST(FastEngineDelivery, EveryColumnDeliveredIsAlreadyComplete)
{
    // Each column is checked against the reference at the moment it arrives.
    const EscapeJob job = PlaneJob(SmallView(-0.75L, 0.1L, 0.3L, 60, 40), 20000);
    ReferenceEngine reference;
    // The reference run fixes the expected column order and each column's counts, indexed by
    // arrival position.
    const Delivery expected = Collect(reference, job);
    FastEngine fast;
    std::size_t seen = 0;
    fast.Run(job, [&](int col, std::span<const std::int32_t> counts) {
        // An ASSERT inside the lambda only returns from the sink, but it keeps an out-of-range
        // index into expected from being read.
        ASSERT_LT(seen, expected.columns.size());
        EXPECT_EQ(col, expected.columns[seen]);
        EXPECT_TRUE(std::equal(counts.begin(), counts.end(), expected.counts[seen].begin(), expected.counts[seen].end()))
            << "column " << col;
        ++seen;
    });
    // Catches a run that delivers too few columns, which the per-call checks cannot see.
    EXPECT_EQ(seen, expected.columns.size());
}

struct DegenerateCase {
    const char* name;
    int right;  // Right relative to Left
    int top;    // Top relative to Bottom
};

void PrintTo(const DegenerateCase& c, std::ostream* os) { *os << c.name; }

class FastEngineDegenerate : public testing::TestWithParam<DegenerateCase> {};

TEST_P(FastEngineDegenerate, CallsTheSinkExactlyLikeTheReference)
{
    PlaneView view = SmallView(0, 0, 1, 20, 20);
    // Right and Top are overwritten after SmallView so the rectangle can be inverted or cut to one
    // pixel.
    view.Right = static_cast<std::uint16_t>(view.Left + GetParam().right);
    view.Top = static_cast<std::uint16_t>(view.Bottom + GetParam().top);
    const EscapeJob job = PlaneJob(view, 50);
    ReferenceEngine reference;
    FastEngine fast;
    const Delivery expected = Collect(reference, job);
    const Delivery actual = Collect(fast, job);
    // Whole delivery lists are compared, so the fast engine must call the sink the same number of
    // times as the reference, none included.
    EXPECT_EQ(actual.columns, expected.columns);
    EXPECT_EQ(actual.counts, expected.counts);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, FastEngineDegenerate,
                         testing::Values(DegenerateCase{"RightLeftOfLeft", -1, -5},
                                         DegenerateCase{"TopBelowBottom", 5, 1},
                                         DegenerateCase{"OnePixel", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FastEngineDelivery, AnExceptionFromTheSinkStopsTheRunAndReachesTheCaller)
{
    const EscapeJob job = PlaneJob(WindowView(PlaneKind::P, -0.75L, 0, 1.5L), 500);
    // The eighth column from the left; the throw there must end the run.
    const int stopAt = job.view.Left + 7;
    int lastSeen = -1;
    FastEngine fast;
    EXPECT_THROW(fast.Run(job,
                          [&](int col, std::span<const std::int32_t>) {
                              lastSeen = col;
                              if (col == stopAt) {
                                  throw std::runtime_error("sink gave up");
                              }
                          }),
                 std::runtime_error);
    // lastSeen equal to stopAt shows that no later column reached the sink after the exception.
    EXPECT_EQ(lastSeen, stopAt);

    // The engine is usable again afterwards.
    ReferenceEngine reference;
    // A second run on the same engine must match the reference, so nothing left from the aborted
    // run may change the counts.
    EXPECT_EQ(Collect(fast, job).counts, Collect(reference, job).counts);
}

TEST(DefaultEngine, IsTheFastEngine)
{
    // dynamic_cast yields null unless the factory's object is a FastEngine or derives from it.
    EXPECT_NE(dynamic_cast<FastEngine*>(MakeDefaultEngine().get()), nullptr);
}

}  // namespace
