// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The extras of escaped orbits (final value after the extra steps, derivative): the fast and
// the reference engine give the same bits, and both equal the replay of each pixel's orbit.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "FastEngine.h"
#include "OrbitExtras.h"
#include "ColourSample.h"

namespace vortane {
namespace {

struct ExtrasCase {
    std::string name;
    PlaneKind plane;
    int degree;
    Real xc, yc, half;
    std::int32_t limit;
    Real startX = 0, startY = 0, cx = 0, cy = 0;
    int bandRows = 0;  // > 0: only this many rows from the view's sixth
};

void PrintTo(const ExtrasCase& c, std::ostream* os) { *os << c.name; }

EscapeJob JobOf(const ExtrasCase& c)
{
    EscapeJob job;
    job.plane = c.plane;
    job.degree = c.degree;
    job.view = test::SmallView(c.xc, c.yc, c.half, 37, 29);
    job.limit = c.limit;
    job.startX = c.startX;
    job.startY = c.startY;
    job.cx = c.cx;
    job.cy = c.cy;
    if (c.bandRows > 0) {
        job.band = EscapeJob::RowBand{job.view.Top + 5, job.view.Top + 5 + c.bandRows - 1};
    }
    return job;
}

struct ExtrasDelivery {
    std::vector<int> columns;
    std::vector<std::int32_t> counts;
    std::vector<OrbitExtras> extras;
};

ExtrasDelivery CollectExtras(EscapeEngine& engine, const EscapeJob& job, ExtrasKind kind)
{
    ExtrasDelivery d;
    engine.RunWithExtras(job, kind, [&](int col, std::span<const std::int32_t> counts, std::span<const OrbitExtras> extras) {
        EXPECT_EQ(counts.size(), extras.size());
        d.columns.push_back(col);
        d.counts.insert(d.counts.end(), counts.begin(), counts.end());
        d.extras.insert(d.extras.end(), extras.begin(), extras.end());
    });
    return d;
}

bool SameBits(Real a, Real b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

bool SameExtras(const OrbitExtras& a, const OrbitExtras& b)
{
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.dx, b.dx) && SameBits(a.dy, b.dy) &&
           a.extraSteps == b.extraSteps;
}

class EnginesGiveTheSameExtras : public ::testing::TestWithParam<ExtrasCase> {};

TEST_P(EnginesGiveTheSameExtras, BitForBitAndAsTheReplay)
{
    const ExtrasCase& c = GetParam();
    const EscapeJob job = JobOf(c);
    ReferenceEngine reference;
    FastEngine fast;
    const test::Delivery plain = test::Collect(reference, job);
    for (const ExtrasKind kind : {ExtrasKind::Final, ExtrasKind::Derivative}) {
        const ExtrasDelivery r = CollectExtras(reference, job, kind);
        const ExtrasDelivery f = CollectExtras(fast, job, kind);
        ASSERT_EQ(r.columns, plain.columns);
        ASSERT_EQ(f.columns, plain.columns);
        ASSERT_EQ(r.counts, f.counts);
        ASSERT_EQ(r.extras.size(), f.extras.size());
        int escaped = 0;
        std::size_t p = 0;
        for (std::size_t col = 0; col < plain.columns.size(); ++col) {
            const Real x = PlaneX(job.view, plain.columns[col]);
            for (std::size_t k = 0; k < plain.counts[col].size(); ++k, ++p) {
                const std::int32_t n = plain.counts[col][k];
                ASSERT_EQ(r.counts[p], n);
                ASSERT_TRUE(SameExtras(r.extras[p], f.extras[p])) << "column " << plain.columns[col] << " row " << k;
                const Real y = PlaneY(job.view, job.LastRow() - static_cast<std::int32_t>(k));
                const OrbitExtras replay = PixelExtras(job.degree, job.plane, x, y, job.startX, job.startY, job.cx,
                                                       job.cy, n, job.limit, kind);
                ASSERT_TRUE(SameExtras(replay, f.extras[p]));
                if (n < job.limit) {
                    ++escaped;
                    const OrbitExtras& e = f.extras[p];
                    const Real s = e.x * e.x + e.y * e.y;
                    // Escaped and continued until |z| >= 2^8 (or the most extra steps).
                    EXPECT_TRUE(s >= kExtrasRadiusSquared || e.extraSteps == kMaxExtraSteps);
                    EXPECT_TRUE(s >= 4);
                    EXPECT_LE(s, 1e300L);
                    if (kind == ExtrasKind::Final) {
                        EXPECT_TRUE(e.dx == 0 && e.dy == 0);
                    }
                }
            }
        }
        EXPECT_GT(escaped, 0) << "the view must have escaped pixels";
    }
}

const ExtrasCase kCases[] = {
    {"HomeP2", PlaneKind::P, 2, -0.75L, 0, 1.5L, 200},
    {"BoundaryP2", PlaneKind::P, 2, -0.743643887037151L, 0.131825904205330L, 1e-6L, 3000},
    // Orbits probed for proofs that then escape (in the probe or after it), in the pair
    // step and one at a time.
    {"CardioidEdgeP2", PlaneKind::P, 2, 0.26L, 0.0L, 0.02L, 5000},
    {"BulbEdgeP2", PlaneKind::P, 2, -0.75L, 0.02L, 0.03L, 5000},
    {"EdgeP3", PlaneKind::P, 3, 0.385L, 0.0L, 0.03L, 5000},
    {"BandP2", PlaneKind::P, 2, -0.75L, 0.1L, 1.2L, 500, 0, 0, 0, 0, 8},
    // Columns of one pixel: a pair step with one lane only.
    {"OneRowP2", PlaneKind::P, 2, -0.75L, 0.1L, 1.2L, 500, 0, 0, 0, 0, 1},
    {"OneRowZ2", PlaneKind::Z, 2, 0, 0, 1.8L, 500, 0, 0, -0.8L, 0.156L, 1},
    {"StartP3", PlaneKind::P, 3, 0, 0, 1.4L, 300, 0.1L, -0.2L},
    {"P4", PlaneKind::P, 4, 0, 0, 1.3L, 300},
    {"P5", PlaneKind::P, 5, 0, 0, 1.3L, 300},
    {"P6", PlaneKind::P, 6, 0, 0, 1.3L, 300},
    {"FarOutP2", PlaneKind::P, 2, 1e50L, -3e49L, 1e49L, 100},
    {"JuliaZ2", PlaneKind::Z, 2, 0, 0, 1.8L, 500, 0, 0, -0.8L, 0.156L},
    {"JuliaZ3", PlaneKind::Z, 3, 0, 0, 1.5L, 500, 0, 0, 0.4L, 0.1L},
    {"JuliaZ6", PlaneKind::Z, 6, 0, 0, 1.3L, 500, 0, 0, 0.6L, 0.2L},
    // The rest of the degrees on the Z plane, and columns where the counts change between
    // escaped and bounded pixels from row to row (the derivative's two ways of counting at
    // degree 2 alternate there).
    {"JuliaZ4", PlaneKind::Z, 4, 0, 0, 1.3L, 500, 0, 0, 0.5L, 0.3L},
    {"JuliaZ5", PlaneKind::Z, 5, 0, 0, 1.3L, 500, 0, 0, -0.5L, 0.4L},
    {"JuliaEdgeZ2", PlaneKind::Z, 2, 0.3L, 0.4L, 0.05L, 4000, 0, 0, -0.123L, 0.745L},
    {"AntennaP2", PlaneKind::P, 2, -1.77L, 0.0L, 0.05L, 3000},
    // Most pixels escape at step 0 or 1 or reach a limit of 1 or 2.
    {"LimitOneZ3", PlaneKind::Z, 3, 0, 0, 2.5L, 1, 0, 0, 0.2L, 0.1L},
    {"LimitTwoP4", PlaneKind::P, 4, 0, 0, 2.5L, 2},
    {"LimitTwoZ2", PlaneKind::Z, 2, 0, 0, 2.5L, 2, 0, 0, -0.4L, 0.6L},
    {"WideP2", PlaneKind::P, 2, 0, 0, 4.0L, 50},
    // Columns across the main cardioid where every pixel is interior, between columns whose
    // ends escape: the smooth samples' columns with nothing to complete.
    {"InteriorColumnsP2", PlaneKind::P, 2, -0.25L, 0, 0.6L, 300},
    {"InteriorColumnsZ3", PlaneKind::Z, 3, 0, 0, 0.9L, 300, 0, 0, 0.1L, 0.05L},
};

// The samples the engines make for a choice: the same from both engines, and each the sample
// of its pixel's count and extras.
TEST_P(EnginesGiveTheSameExtras, SamplesForEveryChoice)
{
    const ExtrasCase& c = GetParam();
    const EscapeJob job = JobOf(c);
    ReferenceEngine reference;
    FastEngine fast;
    for (const ColouringKind kind : {ColouringKind::Palette, ColouringKind::Smooth, ColouringKind::Distance}) {
        for (const std::int64_t shade : {std::int64_t{0}, 2 * kMicro}) {
            ColourChoice choice;
            choice.kind = kind;
            choice.shade = shade;
            const ExtrasDelivery extras = CollectExtras(reference, job, ExtrasFor(choice));
            const std::size_t pixels = static_cast<std::size_t>(job.Columns() * job.Rows());
            std::vector<ColourSample> fromReference(pixels);
            std::vector<ColourSample> fromFast(pixels);
            std::vector<std::int32_t> fastCounts;
            reference.RunWithSamples(job, choice, fromReference, [](int, std::span<const std::int32_t>) {});
            fast.RunWithSamples(job, choice, fromFast, [&](int, std::span<const std::int32_t> n) {
                fastCounts.insert(fastCounts.end(), n.begin(), n.end());
            });
            ASSERT_EQ(fastCounts, extras.counts);
            ASSERT_EQ(fromFast.size(), extras.counts.size());
            ASSERT_EQ(fromReference.size(), extras.counts.size());
            for (std::size_t p = 0; p < fromFast.size(); ++p) {
                const ColourSample expected =
                    MakeColourSample(choice, job.degree, extras.counts[p], job.limit, extras.extras[p], job.view.StepX);
                ASSERT_EQ(fromFast[p].count, expected.count);
                ASSERT_EQ(fromFast[p].nu, expected.nu) << p;
                ASSERT_EQ(fromFast[p].distance, expected.distance) << p;
                ASSERT_EQ(fromReference[p].nu, expected.nu) << p;
                ASSERT_EQ(fromReference[p].distance, expected.distance) << p;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Views, EnginesGiveTheSameExtras, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// The replay reaches the very value the count stopped at: the first step past it is the one
// the extras continue from, and the count's steps all stayed inside the disc.
TEST(OrbitReplay, StopsWhereTheCountStoppedThenContinues)
{
    const Real cx = -0.7454L, cy = 0.1130L;
    const std::int32_t limit = 5000;
    const std::int32_t n = EscapeCount<2>(0, 0, cx, cy, limit);
    ASSERT_LT(n, limit);
    Real x = 0, y = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        ASSERT_LT(x * x + y * y, 4);
        const Real t = x * x - y * y + cx;
        y = x * 2 * y + cy;
        x = t;
    }
    ASSERT_GE(x * x + y * y, 4);
    int extra = 0;
    while (x * x + y * y < kExtrasRadiusSquared) {
        const Real t = x * x - y * y + cx;
        y = x * 2 * y + cy;
        x = t;
        ++extra;
    }
    const OrbitExtras e = ReplayOrbit<2>(0, 0, cx, cy, n, limit, ExtrasKind::Final, true);
    EXPECT_EQ(e.extraSteps, extra);
    EXPECT_TRUE(SameBits(e.x, x));
    EXPECT_TRUE(SameBits(e.y, y));
}

// A pixel that reached the limit keeps its start value and takes no step past it.
TEST(OrbitReplay, InteriorPixelsHaveNoExtraSteps)
{
    const OrbitExtras e = ReplayOrbit<2>(0, 0, -0.1L, 0.1L, 100, 100, ExtrasKind::Derivative, true);
    EXPECT_EQ(e.extraSteps, 0);
    EXPECT_TRUE(e.x == 0 && e.y == 0 && e.dx == 0 && e.dy == 0);
}

}  // namespace
}  // namespace vortane
