// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// Engines that wrap an engine (recording counts, reporting progress, recording samples) ask
// the wrapped engine for extras and samples as they are asked, so they keep its own parallel
// replay and give its very values; the sampled engine's extras are those of its own pixels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "ColumnProgress.h"
#include "CountRecorder.h"
#include "ExploreView.h"
#include "SampleRecorder.h"
#include "SampledEngine.h"

namespace vortane {
namespace {

// Counts how it is asked, and hands every question to the default engine.
class SpyEngine final : public EscapeEngine {
public:
    // The spy counts a plain Run separately from the sample and extras runs, so a test can expect
    // runs to stay 0. That shows a wrapper asked for samples or extras never answers by falling
    // back to a plain Run.
    void Run(const EscapeJob& job, const ColumnSink& sink) override
    {
        ++runs;
        inner_->Run(job, sink);
    }
    // Adds one for each extras question and hands the same kind and sink on unchanged.
    void RunWithExtras(const EscapeJob& job, ExtrasKind kind, const ExtrasSink& sink) override
    {
        ++extrasRuns;
        inner_->RunWithExtras(job, kind, sink);
    }
    // Adds one for each samples question; the caller's span is filled by the inner engine, not by
    // the spy.
    void RunWithSamples(const EscapeJob& job, const ColourChoice& choice, std::span<ColourSample> samples,
                        const ColumnSink& sink) override
    {
        ++sampleRuns;
        inner_->RunWithSamples(job, choice, samples, sink);
    }

    // These counters are only raised by the three forwarding methods, once per call, and are read
    // directly by the tests.
    int runs = 0;
    int extrasRuns = 0;
    int sampleRuns = 0;

private:
    // The inner engine is the default engine, so every answer the spy gives equals the direct
    // default-engine run the tests compare against.
    std::unique_ptr<EscapeEngine> inner_ = MakeDefaultEngine();
};

// A P-plane view of 37 x 29 pixels, 1073 in all, at limit 700, so that some pixels escape and some
// reach the limit.
EscapeJob SeahorseJob()
{
    ExplorePlace place;
    place.plane = PlaneKind::P;
    place.xc = -0.745L;
    place.yc = 0.11L;
    place.half = 0.02L;
    place.limit = 700;
    return JobForPlace(place, 37, 29);
}

ColourChoice Distance()
{
    ColourChoice choice;
    choice.kind = ColouringKind::Distance;
    return choice;
}

// Compares only count, nu and distance, exactly with !=. A NaN in any of them makes two samples
// differ. Two empty spans count as the same.
bool Same(std::span<const ColourSample> a, std::span<const ColourSample> b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].count != b[i].count || a[i].nu != b[i].nu || a[i].distance != b[i].distance) {
            return false;
        }
    }
    return true;
}

// The make function builds a wrapper around an engine passed by reference. The spy is declared
// before the wrapper in the test, so it outlives it.
struct Wrapper {
    const char* name;
    std::function<std::unique_ptr<EscapeEngine>(EscapeEngine&)> make;
};

void PrintTo(const Wrapper& c, std::ostream* os) { *os << c.name; }

class WrapperForwards : public ::testing::TestWithParam<Wrapper> {};

TEST_P(WrapperForwards, SamplesAndExtrasComeFromTheWrappedEngine)
{
    const EscapeJob job = SeahorseJob();
    // Multiplied in std::size_t so the product of the int column and row counts cannot overflow
    // int. Here 37 * 29 = 1073.
    const auto pixels = static_cast<std::size_t>(job.Columns()) * static_cast<std::size_t>(job.Rows());
    std::vector<ColourSample> direct(pixels);
    MakeDefaultEngine()->RunWithSamples(job, Distance(), direct, [](int, std::span<const std::int32_t>) {});

    SpyEngine spy;
    const auto wrapper = GetParam().make(spy);
    std::vector<ColourSample> wrapped(pixels);
    int columns = 0;
    // Through the wrapper, the spy must see exactly one sample run and no plain run. Each of the
    // job's columns must still reach the caller's sink once.
    wrapper->RunWithSamples(job, Distance(), wrapped, [&](int, std::span<const std::int32_t>) { ++columns; });
    EXPECT_EQ(spy.sampleRuns, 1);
    EXPECT_EQ(spy.runs, 0);
    EXPECT_EQ(columns, job.Columns());
    EXPECT_TRUE(Same(wrapped, direct));

    std::vector<OrbitExtras> extras;
    // The extras of every column are joined into one list, which must cover every pixel once: one
    // extras run and still no plain run.
    wrapper->RunWithExtras(job, ExtrasKind::Derivative,
                           [&](int, std::span<const std::int32_t>, std::span<const OrbitExtras> column) {
                               extras.insert(extras.end(), column.begin(), column.end());
                           });
    EXPECT_EQ(spy.extrasRuns, 1);
    EXPECT_EQ(spy.runs, 0);
    EXPECT_EQ(extras.size(), pixels);
}

// ColumnProgress gets a progress callback that does nothing. SampleRecorder gets a default
// ColourChoice, while the test passes its own Distance choice to RunWithSamples.
INSTANTIATE_TEST_SUITE_P(
    Engines, WrapperForwards,
    ::testing::Values(
        Wrapper{"CountRecorder", [](EscapeEngine& inner) { return std::make_unique<CountRecorder>(inner); }},
        Wrapper{"ColumnProgress",
                [](EscapeEngine& inner) { return std::make_unique<ColumnProgress>(inner, [](int, int) {}); }},
        Wrapper{"SampleRecorder",
                [](EscapeEngine& inner) { return std::make_unique<SampleRecorder>(inner, ColourChoice{}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The recorders keep what the samples' run handed over: the counts of Run, and the samples
// a scan that asks only for counts then colours by.
TEST(EngineWrappers, RecordersKeepTheCountsAndSamplesOfTheRun)
{
    const EscapeJob job = SeahorseJob();
    const auto pixels = static_cast<std::size_t>(job.Columns()) * static_cast<std::size_t>(job.Rows());
    std::vector<ColourSample> direct(pixels);
    MakeDefaultEngine()->RunWithSamples(job, Distance(), direct, [](int, std::span<const std::int32_t>) {});

    // Chain of wrappers: reporter, then samples, then counts, then the spy. A plain Run at the
    // outer end must become exactly one sample run at the spy.
    SpyEngine spy;
    CountRecorder counts(spy);
    SampleRecorder samples(counts, Distance());
    int progress = 0;
    ColumnProgress reporter(samples, [&](int done, int total) {
        EXPECT_EQ(total, job.Columns());
        progress = done;
    });
    reporter.Run(job, [](int, std::span<const std::int32_t>) {});
    EXPECT_EQ(spy.sampleRuns, 1);
    EXPECT_EQ(progress, job.Columns());
    int wrongCounts = 0;
    int wrongSamples = 0;
    // direct holds the pixels column after column: column c's k-th entry is at c * Rows + k. The
    // rows run upward from LastRow, so k = 0 is the last row and k = 1 the row above it.
    for (int c = 0; c < job.Columns(); ++c) {
        for (int k = 0; k < job.Rows(); ++k) {
            const int col = job.view.Left + c;
            const int row = job.LastRow() - k;
            const ColourSample& expected = direct[static_cast<std::size_t>(c) * static_cast<std::size_t>(job.Rows()) +
                                                  static_cast<std::size_t>(k)];
            wrongCounts += counts.Counts().At(col, row) != expected.count ? 1 : 0;
            // One sample is compared through one-element spans so that Same's field rules apply to
            // it too.
            wrongSamples += Same(std::span(&samples.At(col, row), 1), std::span(&expected, 1)) ? 0 : 1;
        }
    }
    EXPECT_EQ(wrongCounts, 0);
    EXPECT_EQ(wrongSamples, 0);
}

// The sampled engine's extras and samples are those of its own (strided) pixels, each as the
// replay of that pixel's orbit gives them.
TEST(EngineWrappers, SampledEngineExtrasAreItsPixelsOwn)
{
    // For stride 1 every pixel is its own sample; strides 3 and 8 skip pixels in both directions.
    // SCOPED_TRACE tags failures with the stride.
    for (const int stride : {1, 3, 8}) {
        SCOPED_TRACE(stride);
        const EscapeJob job = SeahorseJob();
        SampledEngine sampled(stride);
        const int rows = sampled.SampledRows(job);
        // The sample buffer is sized from the sampled engine's own column and row counts, not the
        // job's.
        std::vector<ColourSample> samples(static_cast<std::size_t>(sampled.SampledColumns(job)) *
                                          static_cast<std::size_t>(rows));
        sampled.RunWithSamples(job, Distance(), samples, [](int, std::span<const std::int32_t>) {});
        int wrong = 0;
        int escaped = 0;
        sampled.RunWithExtras(job, ExtrasKind::Derivative,
                              [&](int col, std::span<const std::int32_t> counts, std::span<const OrbitExtras> extras) {
                                  const Real x = PlaneX(job.view, col);
                                  // The delivered column's index among the sampled columns. With
                                  // stride 3, column Left + 6 gives i = 2.
                                  const auto i = static_cast<std::size_t>((col - job.view.Left) / stride);
                                  for (std::size_t m = 0; m < counts.size(); ++m) {
                                      // The m-th count of a column belongs to the row Top + m *
                                      // stride.
                                      const Real y = PlaneY(job.view, job.view.Top + static_cast<int>(m) * stride);
                                      // The extras are recomputed for that one pixel from its
                                      // delivered count and compared field by field, exactly, with
                                      // what the run handed over.
                                      const OrbitExtras e = PixelExtras(job.degree, job.plane, x, y, job.startX, job.startY,
                                                                        job.cx, job.cy, counts[m], job.limit,
                                                                        ExtrasKind::Derivative);
                                      const ColourSample expected =
                                          MakeColourSample(Distance(), job.degree, counts[m], job.limit, e, job.view.StepX);
                                      const ColourSample& got = samples[i * static_cast<std::size_t>(rows) + m];
                                      wrong += (e.x != extras[m].x || e.dx != extras[m].dx ||
                                                e.extraSteps != extras[m].extraSteps || got.distance != expected.distance ||
                                                got.nu != expected.nu || got.count != counts[m])
                                                   ? 1
                                                   : 0;
                                      // Counts the escaped pixels, so the check is known to cover
                                      // pixels whose extras come from an escape and not only those
                                      // at the limit.
                                      escaped += counts[m] < job.limit ? 1 : 0;
                                  }
                              });
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(escaped, 0);
    }
}

}  // namespace
}  // namespace vortane
