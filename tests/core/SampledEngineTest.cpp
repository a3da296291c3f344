// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <utility>
#include <vector>

#include "ExploreView.h"
#include "SampledEngine.h"

using namespace vortane;

namespace {

using Counts = std::map<std::pair<int, int>, std::int32_t>;

// Every pixel's count from an engine's bottom-first columns, keyed by (column, row).
Counts WholePicture(EscapeEngine& engine, const EscapeJob& job)
{
    Counts counts;
    engine.Run(job, [&](int col, std::span<const std::int32_t> column) {
        for (std::size_t k = 0; k < column.size(); ++k) {
            // Columns arrive bottom-first, so entry k belongs to the row k above LastRow. Entry 0
            // is LastRow itself, and the last entry is the top row.
            counts[{col, job.LastRow() - static_cast<int>(k)}] = column[k];
        }
    });
    return counts;
}

ExplorePlace Place(PlaneKind plane, int degree, Real xc, Real yc, Real half, std::int32_t limit)
{
    ExplorePlace place;
    place.plane = plane;
    place.degree = degree;
    place.xc = xc;
    place.yc = yc;
    place.half = half;
    // The px and py fields are the same for every case; Place does not take them as parameters.
    place.px = -0.8L;
    place.py = 0.156L;
    place.limit = limit;
    return place;
}

// Each sample is the whole picture's pixel at its own place, from both engines.
TEST(SampledEngineTest, SamplesAreThePicturesPixels)
{
    const struct {
        ExplorePlace place;
        int w, h, stride;
    } cases[] = {
        {Place(PlaneKind::P, 2, -0.75L, 0, 1.5L, 200), 61, 45, 4},
        {Place(PlaneKind::P, 3, 0, 0, 1.5L, 100), 50, 37, 3},
        {Place(PlaneKind::P, 2, -0.743643887037151L, 0.131825904205330L, 1e-10L, 2000), 40, 30, 8},
        {Place(PlaneKind::Z, 2, 0, 0, 2, 300), 33, 65, 1},
        {Place(PlaneKind::Z, 5, 0.1L, 0.2L, 0.7L, 150), 64, 64, 16},
    };
    const auto fast = MakeDefaultEngine();
    ReferenceEngine reference;
    for (const auto& c : cases) {
        const EscapeJob job = JobForPlace(c.place, c.w, c.h);
        const Counts whole = WholePicture(*fast, job);
        // The fast and reference engines must agree on every pixel, which makes the fast engine's
        // picture the one the samples are checked against.
        EXPECT_EQ(whole, WholePicture(reference, job));
        SampledEngine sampled(c.stride);
        int columns = 0;
        int samples = 0;
        int previous = -1;
        sampled.Run(job, [&](int col, std::span<const std::int32_t> column) {
            EXPECT_GT(col, previous);  // handed over from the left
            // Each column handed over sits a whole number of strides right of the view's Left.
            EXPECT_EQ((col - job.view.Left) % c.stride, 0);
            previous = col;
            ++columns;
            // A column holds (h - 1) / stride + 1 samples. For example, h = 45 and stride 4 give
            // 11, at row offsets 0, 4, …, 40.
            ASSERT_EQ(column.size(), static_cast<std::size_t>((c.h - 1) / c.stride + 1));
            for (std::size_t m = 0; m < column.size(); ++m) {
                // Unlike the whole engine's bottom-first columns, sample m is taken at Top + m ×
                // stride, so the sampled column runs top-first.
                const int row = job.view.Top + static_cast<int>(m) * c.stride;
                EXPECT_EQ(column[m], whole.at({col, row})) << col << "," << row;
                ++samples;
            }
        });
        // The same rounding up applies to columns: w = 61 with stride 4 gives 16 columns.
        EXPECT_EQ(columns, (c.w - 1) / c.stride + 1);
        EXPECT_GT(samples, 0);
    }
}

TEST(SampledEngineTest, AStoppedJobHandsNothingOver)
{
    // The stop flag is raised before Run starts, so not one column may reach the sink.
    std::atomic<bool> stop{true};
    EscapeJob job = JobForPlace(Place(PlaneKind::P, 2, -0.75L, 0, 1.5L, 100), 100, 100);
    job.stop = &stop;
    int columns = 0;
    SampledEngine(2).Run(job, [&](int, std::span<const std::int32_t>) { ++columns; });
    EXPECT_EQ(columns, 0);

    // Stopped from the sink: no column after it.
    stop = false;
    SampledEngine(1).Run(job, [&](int, std::span<const std::int32_t>) {
        ++columns;
        // The flag is raised inside the sink, so the run ends after that column and the count goes
        // from 0 to exactly 1.
        stop = true;
    });
    EXPECT_EQ(columns, 1);
}

}  // namespace
