// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ProvedEngine.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "BallExtras.h"
#include "DeepEngine.h"
#include "ExplorerState.h"
#include "FlintThreadCaches.h"

namespace vortane {

namespace {

// Extra decimal places beyond the half-width's own digit count that SquareHalfYText appends before
// dividing, so the quotient keeps that many more significant digits.
constexpr std::size_t kSquareExtraDigits = 30;

// The decimal digits of digits * factor (factor >= 0).
std::string TimesSmall(const std::string& digits, std::int64_t factor)
{
    // Twelve spare places leave room for the final carry. Digits are written from the right, and
    // substr(at) drops the unused leading zeros. Example: "25" * 3 gives 5*3 = 15 (write 5, carry
    // 1), then 2*3+1 = 7, so the result is "75".
    std::string out(digits.size() + 12, '0');
    std::int64_t carry = 0;
    std::size_t at = out.size();
    for (std::size_t k = digits.size(); k-- > 0;) {
        const std::int64_t v = (digits[k] - '0') * factor + carry;
        out[--at] = static_cast<char>('0' + v % 10);
        carry = v / 10;
    }
    while (carry > 0) {
        out[--at] = static_cast<char>('0' + carry % 10);
        carry /= 10;
    }
    return out.substr(at);
}

// The decimal digits of floor(digits / divisor) (divisor > 0), without leading zeros.
std::string DividedBySmall(const std::string& digits, std::int64_t divisor)
{
    std::string out;
    std::int64_t rest = 0;
    // Long division from the most significant digit. rest stays below divisor, so each q is one
    // digit. Leading zero quotients are skipped: "150" / 7 gives 0 (skipped), 15/7 = 2 rest 1,
    // 10/7 = 1 rest 3, so "21". Input below the divisor yields "".
    for (const char c : digits) {
        rest = rest * 10 + (c - '0');
        const std::int64_t q = rest / divisor;
        rest %= divisor;
        if (!out.empty() || q != 0) {
            out.push_back(static_cast<char>('0' + q));
        }
    }
    return out;
}

deep::DeepDecimal Exact(const std::string& text)
{
    // Throws with the reader's own error text; DeepViewOf lets this escape to its callers.
    auto reading = deep::ReadDeepDecimal(text);
    if (!reading.value) {
        throw std::invalid_argument(reading.error);
    }
    return *reading.value;
}

}  // namespace

std::string SquareHalfYText(const deep::DeepDecimal& half, std::int32_t spanX, std::int32_t spanY)
{
    // half * spanY * 10^extra / spanX, with the exponent lowered by extra. Example: 0.5 (digits
    // "5", exponent -1), spanX 3, spanY 1 gives extra 31 and floor(5e31/3), a 32-digit run of
    // 1666...6, with exponent -32, i.e. 0.1666...
    const std::size_t extra = half.digits.size() + kSquareExtraDigits;
    const std::string scaled = TimesSmall(half.digits, spanY) + std::string(extra, '0');
    const std::string quotient = DividedBySmall(scaled, spanX);
    // Empty when the scaled value is below spanX, e.g. spanY 0 for a one-row picture.
    if (quotient.empty()) {
        return "0";
    }
    return (half.negative ? "-" : "") + quotient + 'e' +
           std::to_string(half.exponent - static_cast<std::int64_t>(extra));
}

deep::DeepView DeepViewOf(const PictureDescription& picture)
{
    // The explorer's initial state supplies the orbit's start values (Z0x, Z0y).
    ExplorerState home;
    InitExplorerState(home);
    deep::DeepView view;
    view.plane = picture.plane;
    view.degree = picture.degree;
    view.centreX = Exact(picture.exact.xc);
    view.centreY = Exact(picture.exact.yc);
    view.halfX = Exact(picture.exact.halfX);
    view.halfY = Exact(picture.exact.halfY);
    view.width = picture.width;
    view.height = picture.height;
    view.startX = Exact(ExactDecimal(home.Z0x));
    view.startY = Exact(ExactDecimal(home.Z0y));
    view.paramX = Exact(picture.exact.px);
    view.paramY = Exact(picture.exact.py);
    view.limit = picture.limit;
    return view;
}

namespace {

deep::DeepRunOptions OptionsOf(const EscapeJob& job, int stride)
{
    deep::DeepRunOptions options;
    options.stop = job.stop;
    if (job.band) {
        // The band is given in picture rows; the deep run counts from the job's top row, e.g. band
        // 120..180 with Top 100 becomes 20..80.
        options.band = EscapeJob::RowBand{job.band->top - job.view.Top, job.band->bottom - job.view.Top};
    }
    options.stride = stride;
    return options;
}

}  // namespace

void ProvedEngine::Run(const EscapeJob& job, const ColumnSink& sink)
{
    // Run is RunWithExtras with no extras, the empty extras span dropped.
    RunWithExtras(job, ExtrasKind::None,
                  [&](int col, std::span<const std::int32_t> counts, std::span<const OrbitExtras>) { sink(col, counts); });
}

void ProvedEngine::RunWithExtras(const EscapeJob& job, ExtrasKind kind, const ExtrasSink& sink)
{
    // Every run (Run and RunWithSamples come here) leaves FLINT's caches on the calling thread,
    // which may end after its job: freed as the run ends, returned or thrown.
    const deep::ThreadCachesFreed runFreed;
    deep::DeepRunOptions options = OptionsOf(job, stride_);
    // The deep run numbers columns from 0; adding left gives picture columns.
    const int left = job.view.Left;
    // Strided columns go over from the top row down, as SampledEngine hands them over.
    const bool topDown = stride_ > 1;
    std::vector<std::int32_t> topFirst;
    std::vector<OrbitExtras> topFirstExtras;
    const auto hand = [&](int column, std::span<const std::int32_t> counts, std::span<const OrbitExtras> extras) {
        if (!topDown) {
            sink(left + column, counts, extras);
            return;
        }
        // topFirst and topFirstExtras are reused for every column, so the spans handed to the sink
        // are overwritten by the next column; a sink must copy what it keeps.
        topFirst.assign(counts.rbegin(), counts.rend());
        topFirstExtras.assign(extras.rbegin(), extras.rend());
        sink(left + column, topFirst, topFirstExtras);
    };
    if (kind == ExtrasKind::None) {
        // Without extras only the counts callback is given, and hand passes an empty extras span.
        deep::RunDeepView(
            view_, [&](int column, std::span<const std::int32_t> counts) { hand(column, counts, {}); }, options);
        return;
    }
    options.extras = kind;
    // With extras, RunDeepView gets no counts callback and delivers every column through
    // extrasSink.
    options.extrasSink = hand;
    deep::RunDeepView(view_, {}, options);
}

void ProvedEngine::RunWithSamples(const EscapeJob& job, const ColourChoice& choice, std::span<ColourSample> samples,
                                  const ColumnSink& sink)
{
    // The exact pixel step as a Real, the unit of the samples' distances.
    const Real spacing = deep::PixelStepReal(deep::ExactGeometry(view_));
    const int stride = std::max(stride_, 1);
    // Rows per column in samples: with stride 3 and 10 rows, (10-1)/3+1 = 4 (rows 0, 3, 6, 9).
    const auto rows = static_cast<std::size_t>(stride > 1 ? (job.Rows() - 1) / stride + 1 : job.Rows());
    RunWithExtras(job, ExtrasFor(choice),
                  [&](int col, std::span<const std::int32_t> counts, std::span<const OrbitExtras> extras) {
                      // Strided column index times rows: column Left+6, stride 3, 4 rows gives
                      // offset 8.
                      const auto at = static_cast<std::size_t>((col - job.view.Left) / stride) * rows;
                      MakeColourSamples(choice, job.degree, counts, job.limit, extras, spacing,
                                        samples.subspan(at, counts.size()));
                      sink(col, counts);
                  });
}

}  // namespace vortane
