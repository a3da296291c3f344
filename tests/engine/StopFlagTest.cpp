// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The engines' stop flag: nothing is handed over once it is seen, what was handed over before
// is exact, and a stop from another thread ends a column whose orbits would run for hours.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <ostream>
#include <thread>

#include "EngineTestSupport.h"
#include "FastEngine.h"

using namespace vortane;
using namespace vortane::test;

namespace {

struct EngineCase {
    const char* name;
    std::unique_ptr<EscapeEngine> (*make)();
};

void PrintTo(const EngineCase& c, std::ostream* os) { *os << c.name; }

const EngineCase kEngines[] = {
    {"fast", [] { return std::unique_ptr<EscapeEngine>(std::make_unique<FastEngine>()); }},
    {"reference", [] { return std::unique_ptr<EscapeEngine>(std::make_unique<ReferenceEngine>()); }},
};

EscapeJob CardioidJob(int degree)
{
    EscapeJob job;
    job.plane = PlaneKind::P;
    job.degree = degree;
    job.view = SmallView(-0.75L, 0.1L, 0.3L, 60, 40);
    job.limit = 2000;
    return job;
}

class StopFlag : public testing::TestWithParam<EngineCase> {};

TEST_P(StopFlag, SetBeforeTheRunHandsOverNothing)
{
    std::atomic<bool> stop{true};
    EscapeJob job = CardioidJob(2);
    job.stop = &stop;
    const Delivery d = Collect(*GetParam().make(), job);
    EXPECT_TRUE(d.columns.empty());
}

TEST_P(StopFlag, SetFromTheSinkEndsTheDeliveryThereWithExactColumnsBefore)
{
    for (int degree : {2, 3}) {
        for (std::size_t stopAfter : {std::size_t{1}, std::size_t{17}, std::size_t{59}}) {
            const EscapeJob plain = CardioidJob(degree);
            ReferenceEngine reference;
            const Delivery expected = Collect(reference, plain);

            std::atomic<bool> stop{false};
            EscapeJob job = plain;
            job.stop = &stop;
            Delivery d;
            GetParam().make()->Run(job, [&](int col, std::span<const std::int32_t> counts) {
                d.columns.push_back(col);
                d.counts.emplace_back(counts.begin(), counts.end());
                if (d.columns.size() == stopAfter) {
                    stop.store(true);
                }
            });
            ASSERT_EQ(d.columns.size(), stopAfter) << "degree " << degree;
            for (std::size_t c = 0; c < stopAfter; ++c) {
                EXPECT_EQ(d.columns[c], expected.columns[c]);
                EXPECT_EQ(d.counts[c], expected.counts[c]) << "degree " << degree << ", column " << c;
            }
        }
    }
}

TEST_P(StopFlag, LeftUnsetChangesNoCount)
{
    std::atomic<bool> stop{false};
    EscapeJob job = CardioidJob(2);
    const Delivery expected = Collect(*GetParam().make(), job);
    job.stop = &stop;
    const Delivery d = Collect(*GetParam().make(), job);
    EXPECT_EQ(d.columns, expected.columns);
    EXPECT_EQ(d.counts, expected.counts);
}

INSTANTIATE_TEST_SUITE_P(Engines, StopFlag, testing::ValuesIn(kEngines),
                         [](const testing::TestParamInfo<EngineCase>& info) { return info.param.name; });

// Pixels within 1e-15 of the cusp of the cardioid at a limit of two thousand million steps:
// their orbits crawl along the parabolic point for many millions of steps, and these two
// columns take most of a minute. The stop comes while the first orbits of each column are
// still running (degree 2 runs them in pairs and looks at the flag every few dozen steps);
// without that look the run would take its full time, and a hang fails by the time-out.
TEST(FastEngineStop, FromAnotherThreadEndsOrbitsThatWouldRunLong)
{
    std::atomic<bool> stop{false};
    EscapeJob job;
    job.plane = PlaneKind::P;
    job.degree = 2;
    job.view = SmallView(-0.75L, 0, 1e-15L, 2, 4);
    job.limit = 2'000'000'000;
    job.stop = &stop;
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop.store(true);
    });
    FastEngine fast;
    int delivered = 0;
    fast.Run(job, [&delivered](int, std::span<const std::int32_t>) { ++delivered; });
    stopper.join();
    EXPECT_EQ(delivered, 0);
}

}  // namespace
