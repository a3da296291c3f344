// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The proved arithmetic's extras (final orbit values and derivative): the same bits from the
// perturbation and the ball path, on any number of threads and in bands; near the 80-bit
// engines' where 80 bits resolve the view; refused for distance below the 80-bit format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

#include <oneapi/tbb/global_control.h>

#include "BallExtras.h"
#include "DeepTestViews.h"
#include "EscapeValue.h"
#include "ExactGeometry.h"
#include "OrbitExtras.h"

namespace vortane::deep {
namespace {

using test::MakeView;

// Every pixel's count and extras, pixel (i, j) at [i * height + j] (j from the top).
struct ExtrasGrid {
    std::vector<std::int32_t> counts;
    std::vector<OrbitExtras> extras;
    DeepStats stats;
};

ExtrasGrid RunExtras(const DeepView& view, ExtrasKind kind, DeepRunOptions options = {})
{
    ExtrasGrid g;
    const auto cells = static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height);
    g.counts.assign(cells, -2);
    g.extras.assign(cells, OrbitExtras{});
    const int top = options.band ? options.band->top : 0;
    const int bottom = options.band ? options.band->bottom : view.height - 1;
    options.extras = kind;
    options.extrasSink = [&](int i, std::span<const std::int32_t> counts, std::span<const OrbitExtras> extras) {
        EXPECT_EQ(counts.size(), static_cast<std::size_t>(bottom - top + 1));
        EXPECT_EQ(extras.size(), counts.size());
        for (std::size_t k = 0; k < counts.size(); ++k) {
            const auto at = static_cast<std::size_t>(i) * view.height + static_cast<std::size_t>(bottom) - k;
            g.counts[at] = counts[k];
            g.extras[at] = extras[k];
        }
    };
    g.stats = RunDeepView(view, [](int, std::span<const std::int32_t>) { ADD_FAILURE() << "counts-only sink"; },
                          options);
    return g;
}

// Bit for bit (x87 values compared by their bytes, so that -0 and NaN would show too).
bool SameBits(const OrbitExtras& a, const OrbitExtras& b)
{
    const auto same = [](Real u, Real v) { return std::memcmp(&u, &v, 10) == 0; };
    return same(a.x, b.x) && same(a.y, b.y) && same(a.dx, b.dx) && same(a.dy, b.dy) && a.extraSteps == b.extraSteps;
}

int Differing(const ExtrasGrid& a, const ExtrasGrid& b)
{
    int n = 0;
    for (std::size_t p = 0; p < a.extras.size(); ++p) {
        n += a.counts[p] != b.counts[p] || !SameBits(a.extras[p], b.extras[p]) ? 1 : 0;
    }
    return n;
}

struct DeepCase {
    const char* name;
    std::function<DeepView()> view;
};

void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.name; }

class DeepExtras : public ::testing::TestWithParam<DeepCase> {};

// The rule does not depend on the method that proved a count, on the thread count or on the
// band: the perturbed run, the ball-only run, 1, 2 and 8 threads and two bands give the same
// bits for every pixel.
TEST_P(DeepExtras, SameBitsByEveryPathThreadCountAndBand)
{
    const DeepView view = GetParam().view();
    const ExtrasGrid fast = RunExtras(view, ExtrasKind::Derivative);
    ASSERT_GT(fast.stats.byPerturbation, 0);  // the fast path is the one under test
    int escaped = 0;
    for (std::size_t p = 0; p < fast.counts.size(); ++p) {
        if (fast.counts[p] < view.limit) {
            ++escaped;
            EXPECT_GE(fast.extras[p].x * fast.extras[p].x + fast.extras[p].y * fast.extras[p].y, kExtrasRadiusSquared)
                << "pixel " << p;
            EXPECT_NE(fast.extras[p].dx * fast.extras[p].dx + fast.extras[p].dy * fast.extras[p].dy, 0) << "pixel " << p;
        }
    }
    ASSERT_GT(escaped, 0);
    DeepRunOptions balls;
    balls.ballOnly = true;
    const ExtrasGrid ballOnly = RunExtras(view, ExtrasKind::Derivative, balls);
    ASSERT_EQ(ballOnly.stats.byPerturbation, 0);
    EXPECT_EQ(Differing(fast, ballOnly), 0);
    for (const int threads : {1, 2, 8}) {
        SCOPED_TRACE(threads);
        const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(threads));
        EXPECT_EQ(Differing(fast, RunExtras(view, ExtrasKind::Derivative)), 0);
    }
    DeepRunOptions upperBand;
    upperBand.band = EscapeJob::RowBand{0, 4};
    ExtrasGrid bands = RunExtras(view, ExtrasKind::Derivative, upperBand);
    DeepRunOptions lowerBand;
    lowerBand.band = EscapeJob::RowBand{5, view.height - 1};
    const ExtrasGrid lower = RunExtras(view, ExtrasKind::Derivative, lowerBand);
    for (std::size_t p = 0; p < bands.counts.size(); ++p) {
        if (static_cast<int>(p % static_cast<std::size_t>(view.height)) >= 5) {
            bands.counts[p] = lower.counts[p];
            bands.extras[p] = lower.extras[p];
        }
    }
    EXPECT_EQ(Differing(fast, bands), 0);
    // The final value alone is the derivative run's z_m.
    const ExtrasGrid final = RunExtras(view, ExtrasKind::Final);
    for (std::size_t p = 0; p < final.counts.size(); ++p) {
        EXPECT_EQ(final.extras[p].x, fast.extras[p].x);
        EXPECT_EQ(final.extras[p].y, fast.extras[p].y);
        EXPECT_EQ(final.extras[p].extraSteps, fast.extras[p].extraSteps);
    }
}

const DeepCase kCases[] = {
    {"P2_i_1e30", [] { return MakeView(PlaneKind::P, 2, "0", "1", "1e-30", 12, 10, 2000); }},
    {"P3_misiurewicz_1e30", [] {
         const test::PointText m = test::MisiurewiczPoint(3, 60);
         return MakeView(PlaneKind::P, 3, m.x, m.y, "1e-30", 12, 10, 1000);
     }},
    {"Z2_basilica_1e30", [] { return MakeView(PlaneKind::Z, 2, test::GoldenMean(200), "0", "1e-30", 12, 10, 400, "-1", "0"); }},
};

INSTANTIATE_TEST_SUITE_P(Views, DeepExtras, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where 80 bits resolve the view, the proved extras are the 80-bit replay's up to the last
// bits of its inputs (the x87 pixel points and the x87 orbit differ from the exact ones in
// their last bits, which long orbits near the set magnify): the smooth values of most escaped
// pixels agree to within 1/256 of a count.
TEST(DeepExtrasNearX87, SmoothValuesAgreeWithTheReplay)
{
    const DeepView view = MakeView(PlaneKind::P, 2, "-0.7436438870371", "0.1318259042053", "1e-10", 16, 12, 2000);
    const ExtrasGrid proved = RunExtras(view, ExtrasKind::Final);
    const ExactGeometry geometry(view);
    int compared = 0;
    int close = 0;
    for (int i = 0; i < view.width; ++i) {
        for (int j = 0; j < view.height; ++j) {
            const auto at = static_cast<std::size_t>(i) * view.height + static_cast<std::size_t>(j);
            const std::int32_t count = proved.counts[at];
            if (count >= view.limit) {
                continue;
            }
            ExactPoint point;
            geometry.Pixel(i, j, point);
            const OrbitExtras x87 = PixelExtras(2, PlaneKind::P, NearestReal(point.x.v), NearestReal(point.y.v), 0, 0, 0,
                                                0, count, view.limit, ExtrasKind::Final);
            const std::int64_t a = SmoothValue(2, count, view.limit, proved.extras[at]);
            const std::int64_t b = SmoothValue(2, count, view.limit, x87);
            close += std::llabs(a - b) < kFixedOne / 256 ? 1 : 0;
            ++compared;
        }
    }
    EXPECT_GT(compared, view.width * view.height / 2);
    EXPECT_GE(close * 10, compared * 9);
}

// The distance estimate's pixel step must be a normal 80-bit number.
TEST(DeepExtrasRefusal, DistanceBelowThe80BitRangeIsRefused)
{
    const DeepView deep = MakeView(PlaneKind::P, 2, "-1.25", "0.02", "1e-4950", 4, 3, 100);
    EXPECT_THROW(RunExtras(deep, ExtrasKind::Derivative), std::invalid_argument);
    const ExtrasGrid smooth = RunExtras(deep, ExtrasKind::Final);
    EXPECT_EQ(smooth.counts.size(), 12u);
    EXPECT_EQ(PixelStepReal(ExactGeometry(MakeView(PlaneKind::P, 2, "0", "0", "1e-4000", 3, 3, 10))), 1e-4000L);
}

}  // namespace
}  // namespace vortane::deep
