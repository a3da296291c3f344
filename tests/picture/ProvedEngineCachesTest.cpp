// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The proved engine's runs on a thread that ends after its job, as the explorer's draw thread
// does: FLINT's caches of that thread (and of the workers, stopped after the run) are freed
// with no FLINT call of the caller's own, whether the run returns or throws. What a thread
// leaves behind shows only to LeakSanitizer, so the check runs in the sanitized build.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include <oneapi/tbb/global_control.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "DeepTestViews.h"
#include "ProvedEngine.h"

namespace vortane {
namespace {

using deep::test::MakeView;

struct RunCase {
    const char* name;
    deep::DeepView view;
    ExtrasKind extras;  // None: Run, else RunWithExtras
    bool refused;       // the run throws std::invalid_argument
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class ProvedEngineCaches : public ::testing::TestWithParam<RunCase> {};

TEST_P(ProvedEngineCaches, RunOnAThreadThatEndsLeavesNoCaches)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the caches a thread leaves show only to LeakSanitizer";
#else
    const RunCase& c = GetParam();
    // Attached before the run's first parallel loop, so that its workers can be stopped.
    tbb::task_scheduler_handle workers{tbb::attach{}};
    EscapeJob job;
    job.degree = c.view.degree;
    job.view.Right = static_cast<std::uint16_t>(c.view.width - 1);
    job.view.Bottom = static_cast<std::uint16_t>(c.view.height - 1);
    job.limit = c.view.limit;
    std::int64_t pixels = 0;
    bool threw = false;
    std::thread draw([&] {
        ProvedEngine engine(c.view);
        try {
            if (c.extras == ExtrasKind::None) {
                engine.Run(job, [&](int, std::span<const std::int32_t> counts) {
                    pixels += static_cast<std::int64_t>(counts.size());
                });
            } else {
                engine.RunWithExtras(job, c.extras,
                                     [&](int, std::span<const std::int32_t> counts, std::span<const OrbitExtras>) {
                                         pixels += static_cast<std::int64_t>(counts.size());
                                     });
            }
        } catch (const std::invalid_argument&) {
            threw = true;
        }
    });
    draw.join();
    ASSERT_EQ(threw, c.refused);
    EXPECT_EQ(pixels, c.refused ? 0 : static_cast<std::int64_t>(c.view.width) * c.view.height);
    ASSERT_TRUE(tbb::finalize(workers, std::nothrow));  // every worker thread has ended
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "LeakSanitizer's report is above";
#endif
}

const RunCase kCases[] = {
    {"counts_perturbed", MakeView(PlaneKind::P, 2, "0", "1", "1e-30", 12, 10, 2000), ExtrasKind::None, false},
    {"final_extras_below_double_step", MakeView(PlaneKind::P, 2, "-1.25", "0.02", "1e-4950", 4, 3, 100),
     ExtrasKind::Final, false},
    {"final_extras", MakeView(PlaneKind::P, 3, "-0.2", "0.9", "1e-30", 8, 6, 300), ExtrasKind::Final, false},
    {"refused_distance", MakeView(PlaneKind::P, 2, "-1.25", "0.02", "1e-4950", 4, 3, 100), ExtrasKind::Derivative,
     true},
};

INSTANTIATE_TEST_SUITE_P(Runs, ProvedEngineCaches, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortane
