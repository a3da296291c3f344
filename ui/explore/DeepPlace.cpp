// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "DeepPlace.h"

#include <algorithm>
#include <cmath>

#include "DeepDecimal.h"
#include "DeepErrors.h"
#include "PictureDescription.h"
#include "ProvedEngine.h"
#include "ProvedNavigation.h"
#include "SampledEngine.h"

namespace vortane {

namespace {

// The proved engine, with the pixels it cannot decide marked rather than the draw lost.
class MarkingProvedEngine final : public EscapeEngine {
public:
    // The stride is kept beside the engine so that the columns and rows marked undecided are
    // spaced as the proved engine spaces its own.
    MarkingProvedEngine(deep::DeepView view, int stride) : engine_(std::move(view), stride), stride_(stride) {}

    void Run(const EscapeJob& job, const ColumnSink& sink) override
    {
        // Columns the proved engine decides pass straight through; once it raises
        // deep::UndecidableCount, RunMarkingUndecided hands over the rest as marked.
        RunMarkingUndecided(job, stride_, sink, [&](const ColumnSink& handOver) { engine_.Run(job, handOver); });
    }

    // The extras of the proved engine (from the exact orbits); a marked column has none.
    void RunWithExtras(const EscapeJob& job, ExtrasKind kind, const ExtrasSink& sink) override
    {
        // `current` carries the extras of the column the inner sink just received to the outer
        // sink; a marked column arrives with `current` empty, so `none` supplies zeroed extras of
        // the column's length.
        std::vector<OrbitExtras> none;
        std::span<const OrbitExtras> current;
        RunMarkingUndecided(
            job, stride_,
            [&](int column, std::span<const std::int32_t> counts) {
                if (current.size() != counts.size()) {
                    none.assign(counts.size(), OrbitExtras{});
                    current = none;
                }
                sink(column, counts, current);
                // Cleared after each column so that a later marked column is never given the
                // previous column's extras.
                current = {};
            },
            [&](const ColumnSink& handOver) {
                engine_.RunWithExtras(job, kind,
                                      [&](int column, std::span<const std::int32_t> counts,
                                          std::span<const OrbitExtras> extras) {
                                          // Stashed before handOver because the outer sink above
                                          // runs inside handOver and reads it.
                                          current = extras;
                                          handOver(column, counts);
                                      });
            });
    }

    // The samples of the proved engine; a marked column's samples carry the mark as their count.
    void RunWithSamples(const EscapeJob& job, const ColourChoice& choice, std::span<ColourSample> samples,
                        const ColumnSink& sink) override
    {
        // The samples are laid out column by column, this many per column: 100 rows at stride 3
        // gives 99 / 3 + 1 = 34.
        const auto rows = static_cast<std::size_t>((job.Rows() - 1) / stride_ + 1);
        RunMarkingUndecided(
            job, stride_,
            [&](int column, std::span<const std::int32_t> counts) {
                // A marked column has kUndecidedCount in every entry, so its first entry is enough
                // to tell; other columns' samples are left as the engine wrote them.
                if (!counts.empty() && counts[0] == kUndecidedCount) {
                    // At stride 3, column Left + 6 is the third column drawn (index 2), so its
                    // samples start at 2 * rows.
                    const auto at = static_cast<std::size_t>((column - job.view.Left) / stride_) * rows;
                    std::fill_n(samples.begin() + static_cast<std::ptrdiff_t>(at), counts.size(),
                                ColourSample{kUndecidedCount, 0, 0});
                }
                sink(column, counts);
            },
            [&](const ColumnSink& handOver) { engine_.RunWithSamples(job, choice, samples, handOver); });
    }

private:
    ProvedEngine engine_;
    int stride_;
};

// A typed text as one of the place's exact ones, where it was changed and reads as a decimal.
void TakeText(std::string& slot, const std::string& typed, const std::string& shown)
{
    // An unchanged text keeps the exact text already held, and an unreadable one is ignored, so
    // only an edited decimal replaces it.
    if (typed != shown && deep::ReadDeepDecimal(typed).value) {
        slot = typed;
    }
}

}  // namespace

void RunMarkingUndecided(const EscapeJob& job, int stride, const ColumnSink& sink,
                         const std::function<void(const ColumnSink&)>& run)
{
    const PlaneView& v = job.view;
    // Advanced past each column handed over, so after a throw it is the column the engine was
    // working on.
    int next = v.Left;  // the first column not handed over
    try {
        run([&](int column, std::span<const std::int32_t> counts) {
            sink(column, counts);
            next = column + stride;
        });
    } catch (const deep::UndecidableCount&) {
        // A band job covers only its band's rows: top 0 and bottom 9 at stride 2 give 9 / 2 + 1 =
        // 5 entries per column.
        const int top = job.band ? job.band->top : v.Top;
        const int bottom = job.band ? job.band->bottom : v.Bottom;
        const std::vector<std::int32_t> marked(static_cast<std::size_t>((bottom - top) / stride + 1), kUndecidedCount);
        // Stops at once when the job is stopped, so a cancelled draw is not sent the marked
        // remainder.
        for (int column = next; column <= v.Right && !job.Stopped(); column += stride) {
            sink(column, marked);
        }
    }
}

std::unique_ptr<EscapeEngine> EngineForPlace(const ExplorePlace& place, int width, int height, int stride)
{
    // There is an exact view only where the place is held exactly; the proved engine gets a stride
    // of at least 1.
    if (auto view = DeepViewOfPlace(place, width, height)) {
        return std::make_unique<MarkingProvedEngine>(std::move(*view), std::max(stride, 1));
    }
    // With no exact view, a stride above 1 draws the coarse preview and stride 1 or less the
    // default engine.
    if (stride > 1) {
        return std::make_unique<SampledEngine>(stride);
    }
    return MakeDefaultEngine();
}

QString ArithmeticText(const ExplorePlace& place)
{
    const Real home = place.plane == PlaneKind::P ? kHomeHalf : kZHomeHalf;
    const long double magnification = home / place.half;
    const char* name = place.exact ? "proved" : "x87";
    // Guards the logarithm below: zero, negative, NaN or infinite magnification gives only the
    // arithmetic's name.
    if (!(magnification > 0) || !std::isfinite(magnification)) {
        return QString::fromLatin1(name);
    }
    // 149600 gives exponent 5 and mantissa 1.496, rounded to 1.5: "1.5e5x". 99600 rounds its
    // mantissa 9.96 to 10.0, which becomes 1.0 with exponent 5.
    int exponent = static_cast<int>(std::floor(std::log10(magnification)));
    long double mantissa = magnification / std::pow(10.0L, static_cast<long double>(exponent));
    mantissa = std::round(mantissa * 10) / 10;
    if (mantissa >= 10) {
        mantissa /= 10;
        ++exponent;
    }
    return QStringLiteral("%1, %2e%3x").arg(QString::fromLatin1(name)).arg(static_cast<double>(mantissa), 0, 'f', 1).arg(exponent);
}

ExplorePlace WithTypedDigits(const ExplorePlace& place, const ExploreFields& typed, const ExploreFields& shown)
{
    ExplorePlace next = place;
    // Without exact texts, the place's current values are written out as exact decimals to start
    // from.
    ExactPlaceTexts texts = place.exact.value_or(ExactPlaceTexts{ExactDecimal(place.xc), ExactDecimal(place.yc),
                                                                 ExactDecimal(place.half), ExactDecimal(place.px),
                                                                 ExactDecimal(place.py)});
    TakeText(texts.xc, typed.x, shown.x);
    TakeText(texts.yc, typed.y, shown.y);
    TakeText(texts.half, typed.half, shown.half);
    // Set whether or not anything typed was taken, so the place returned is always held exactly.
    next.exact = texts;
    return next;
}

}  // namespace vortane
