// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The engines' stop flag: nothing is handed over once it is seen, what was handed over before
// is exact, and a stop from another thread ends a column whose orbits would run for hours.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <ostream>
#include <thread>

#include "EngineTestSupport.h"
#include "FastEngine.h"
#include "SampledEngine.h"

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

// Orbits in the Siegel disc of z -> z^N + c with the golden-mean rotation number turn round the
// neutral fixed point z* for ever: they never escape, never repeat exactly within billions of
// steps, and no proof of boundedness holds for them, so at the highest limit every engine would
// take a whole 2^31 - 1 steps (many seconds) on one such pixel. (z*, c) of degrees 2 and 3.
struct SiegelDisc {
    int degree;
    Real zx, zy, cx, cy;
};
constexpr SiegelDisc kSiegel2{2, -0.36868443903915993L, -0.3377451471307618L, -0.3905408702184L, -0.5867879073469687L};
constexpr SiegelDisc kSiegel3{3, 0.20921724033552622L, -0.5381091707820264L, 0.3818031749679344L, -0.6232627508834828L};

struct OrbitStopCase {
    const char* name;
    std::unique_ptr<EscapeEngine> (*make)();
    SiegelDisc disc;
};

void PrintTo(const OrbitStopCase& c, std::ostream* os) { *os << c.name; }

// A Z-plane job of 2 x 2 pixels: the left column holds a pixel 0.05 from z* inside the disc
// (the bottom row) and one 3 above it that escapes at once, the right column two that escape
// at once. The fast engine's degree-2 pair thus finishes the disc's orbit alone, as a lone orbit.
EscapeJob DiscJob(const SiegelDisc& d, std::int32_t limit)
{
    EscapeJob job;
    job.plane = PlaneKind::Z;
    job.degree = d.degree;
    job.cx = d.cx;
    job.cy = d.cy;
    job.view = SmallView(d.zx + 0.05L + 1.5L, d.zy + 1.5L, 1.5L, 2, 2);
    job.limit = limit;
    return job;
}

const OrbitStopCase kOrbitStops[] = {
    {"fast_degree2", [] { return std::unique_ptr<EscapeEngine>(std::make_unique<FastEngine>()); }, kSiegel2},
    {"fast_degree3", [] { return std::unique_ptr<EscapeEngine>(std::make_unique<FastEngine>()); }, kSiegel3},
    {"fast_without_proofs", [] { return std::unique_ptr<EscapeEngine>(std::make_unique<FastEngine>(false)); }, kSiegel3},
    {"sampled_degree2", [] { return std::unique_ptr<EscapeEngine>(std::make_unique<SampledEngine>(1)); }, kSiegel2},
    {"sampled_degree3", [] { return std::unique_ptr<EscapeEngine>(std::make_unique<SampledEngine>(1)); }, kSiegel3},
    {"reference_degree2", [] { return std::unique_ptr<EscapeEngine>(std::make_unique<ReferenceEngine>()); }, kSiegel2},
};

class StopWithinAnOrbit : public testing::TestWithParam<OrbitStopCase> {};

// A stop while one pixel's orbit runs at limit 2^31 - 1 ends the run within a bounded time
// (the aim is a few milliseconds; the bound of 3 s only has to be far below one such orbit),
// and the column it cut short is not handed over.
TEST_P(StopWithinAnOrbit, EndsTheRunAtTheHighestLimitPromptly)
{
    const OrbitStopCase& c = GetParam();
    // The fixture has teeth: at a limit of a million the disc's pixel reaches the limit and
    // the others escape at once.
    const Delivery shorter = Collect(*c.make(), DiscJob(c.disc, 1'000'000));
    ASSERT_EQ(shorter.counts.size(), 2u);
    EXPECT_EQ(std::ranges::count(shorter.counts[0], 1'000'000), 1);
    EXPECT_EQ(std::ranges::count(shorter.counts[0], 0), 1);
    EXPECT_EQ(shorter.counts[1], std::vector<std::int32_t>(2, 0));

    std::atomic<bool> stop{false};
    EscapeJob job = DiscJob(c.disc, std::numeric_limits<std::int32_t>::max());
    job.stop = &stop;
    std::chrono::steady_clock::time_point stoppedAt;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stoppedAt = std::chrono::steady_clock::now();
        stop.store(true);
    });
    int delivered = 0;
    c.make()->Run(job, [&delivered](int, std::span<const std::int32_t>) { ++delivered; });
    const auto returned = std::chrono::steady_clock::now();
    stopper.join();
    EXPECT_LT(returned - stoppedAt, std::chrono::seconds(3));
    EXPECT_EQ(delivered, 0);  // the right column waits for the left one, which was cut short
}

INSTANTIATE_TEST_SUITE_P(Engines, StopWithinAnOrbit, testing::ValuesIn(kOrbitStops),
                         [](const testing::TestParamInfo<OrbitStopCase>& info) { return info.param.name; });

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
