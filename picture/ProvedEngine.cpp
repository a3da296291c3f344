// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ProvedEngine.h"

#include <stdexcept>
#include <vector>

#include "DeepEngine.h"
#include "ExplorerState.h"

namespace vortane {

namespace {

constexpr std::size_t kSquareExtraDigits = 30;

// The decimal digits of digits * factor (factor >= 0).
std::string TimesSmall(const std::string& digits, std::int64_t factor)
{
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
    auto reading = deep::ReadDeepDecimal(text);
    if (!reading.value) {
        throw std::invalid_argument(reading.error);
    }
    return *reading.value;
}

}  // namespace

std::string SquareHalfYText(const deep::DeepDecimal& half, std::int32_t spanX, std::int32_t spanY)
{
    const std::size_t extra = half.digits.size() + kSquareExtraDigits;
    const std::string scaled = TimesSmall(half.digits, spanY) + std::string(extra, '0');
    const std::string quotient = DividedBySmall(scaled, spanX);
    if (quotient.empty()) {
        return "0";
    }
    return (half.negative ? "-" : "") + quotient + 'e' +
           std::to_string(half.exponent - static_cast<std::int64_t>(extra));
}

deep::DeepView DeepViewOf(const PictureDescription& picture)
{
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

void ProvedEngine::Run(const EscapeJob& job, const ColumnSink& sink)
{
    deep::DeepRunOptions options;
    options.stop = job.stop;
    if (job.band) {
        options.band = EscapeJob::RowBand{job.band->top - job.view.Top, job.band->bottom - job.view.Top};
    }
    const int left = job.view.Left;
    if (stride_ > 1) {
        options.stride = stride_;
        std::vector<std::int32_t> topFirst;
        deep::RunDeepView(
            view_,
            [&](int column, std::span<const std::int32_t> counts) {
                topFirst.assign(counts.rbegin(), counts.rend());
                sink(left + column, topFirst);
            },
            options);
        return;
    }
    deep::RunDeepView(
        view_, [&](int column, std::span<const std::int32_t> counts) { sink(left + column, counts); }, options);
}

}  // namespace vortane
