// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// FLINT's per-thread caches on the deep engine's worker threads after they end (a render stops
// TBB's workers when it is done). What they leave behind shows only to LeakSanitizer, so the
// check runs in the sanitized build. The run's calling thread is the test's own, whose caches
// are still reachable when the check runs: the proved engine frees those.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include <oneapi/tbb/global_control.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "DeepTestViews.h"

namespace vortane::deep {
namespace {

using test::MakeView;

struct CachesCase {
    const char* name;
    DeepView view;
    ExtrasKind extras;
    bool ballOnly;
};

void PrintTo(const CachesCase& c, std::ostream* os) { *os << c.name; }

class FlintThreadCaches : public ::testing::TestWithParam<CachesCase> {};

TEST_P(FlintThreadCaches, WorkersThatEndLeaveNoCaches)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the caches a thread leaves show only to LeakSanitizer";
#else
    const CachesCase& c = GetParam();
    // Attached before the run's first parallel loop, so that its workers can be stopped.
    tbb::task_scheduler_handle workers{tbb::attach{}};
    std::int64_t pixels = 0;
    DeepRunOptions options;
    options.ballOnly = c.ballOnly;
    options.extras = c.extras;
    if (c.extras != ExtrasKind::None) {
        options.extrasSink = [&](int, std::span<const std::int32_t> counts, std::span<const OrbitExtras>) {
            pixels += static_cast<std::int64_t>(counts.size());
        };
    }
    const DeepStats stats = RunDeepView(
        c.view, [&](int, std::span<const std::int32_t> counts) { pixels += static_cast<std::int64_t>(counts.size()); },
        options);
    EXPECT_EQ(stats.pixels, pixels);
    EXPECT_EQ(pixels, static_cast<std::int64_t>(c.view.width) * c.view.height);
    ASSERT_TRUE(tbb::finalize(workers, std::nothrow));  // every worker thread has ended
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "LeakSanitizer's report is above";
#endif
}

const CachesCase kCases[] = {
    {"counts_perturbed", MakeView(PlaneKind::P, 2, "0", "1", "1e-30", 12, 10, 2000), ExtrasKind::None, false},
    {"final_extras_balls", MakeView(PlaneKind::P, 3, "-0.2", "0.9", "1e-30", 8, 6, 300), ExtrasKind::Final, true},
    {"final_extras_below_double_step", MakeView(PlaneKind::P, 2, "-1.25", "0.02", "1e-4950", 4, 3, 100),
     ExtrasKind::Final, false},
    {"final_extras", MakeView(PlaneKind::P, 2, "0", "1", "1e-30", 12, 10, 2000), ExtrasKind::Final, false},
    {"derivative_extras", MakeView(PlaneKind::Z, 2, "1.6180339887498948482045868343656381177", "0", "1e-30", 12, 10,
                                   400, "-1", "0"),
     ExtrasKind::Derivative, false},
};

INSTANTIATE_TEST_SUITE_P(Runs, FlintThreadCaches, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortane::deep
