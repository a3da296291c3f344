// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ProvedNavigation.h"

#include <cmath>
#include <stdexcept>

#include "DecimalText.h"
#include "FlintValues.h"
#include "PictureDescription.h"
#include "ProvedEngine.h"

namespace vortane {

namespace {

// A new half-width keeps this many significant digits: the zoom factor is then close to the
// one asked for, and the texts stay short at any depth.
constexpr long kHalfDigits = 15;
// A centre is rounded to this many decimal places below the half-width's order of magnitude:
// at most 5e-16 of the half-width, far below a pixel of any view of at most 65536 pixels.
constexpr long kCentreDigits = 16;

std::optional<deep::DeepDecimal> Read(const std::string& text)
{
    return deep::ReadDeepDecimal(text).value;
}

// The exact texts of a place: its own, else the decimals of its extended values.
ExactPlaceTexts TextsOf(const ExplorePlace& place)
{
    if (place.exact) {
        return *place.exact;
    }
    return ExactPlaceTexts{ExactDecimal(place.xc), ExactDecimal(place.yc), ExactDecimal(place.half),
                           ExactDecimal(place.px), ExactDecimal(place.py)};
}

void SetText(fmpq_t out, const std::string& text)
{
    const auto value = Read(text);
    if (!value) {
        throw std::invalid_argument("not a decimal: " + text);
    }
    deep::SetDecimal(out, *value);
}

// out = a / n for a small integer n > 0.
void DivSmall(fmpq_t out, const fmpq_t a, slong n)
{
    deep::Fmpz divisor;
    fmpz_set_si(divisor.v, n);
    fmpq_div_fmpz(out, a, divisor.v);
}

void SetReal(fmpq_t out, Real value)
{
    SetText(out, ExactDecimal(value));
}

// q rounded to the nearest multiple of 10^exponent, as a decimal.
deep::DeepDecimal RoundedTo(const fmpq_t q, long exponent)
{
    deep::Fmpq scaled;
    deep::Fmpz ten;
    fmpz_set_ui(ten.v, 10);
    deep::Fmpz power;
    fmpz_pow_ui(power.v, ten.v, static_cast<ulong>(std::labs(exponent)));
    if (exponent < 0) {
        fmpq_mul_fmpz(scaled.v, q, power.v);
    } else {
        fmpq_div_fmpz(scaled.v, q, power.v);
    }
    // floor(scaled + 1/2)
    deep::Fmpz num;
    deep::Fmpz den;
    fmpz_mul_2exp(num.v, fmpq_numref(scaled.v), 1);
    fmpz_add(num.v, num.v, fmpq_denref(scaled.v));
    fmpz_mul_2exp(den.v, fmpq_denref(scaled.v), 1);
    deep::Fmpz n;
    fmpz_fdiv_q(n.v, num.v, den.v);
    char* digits = fmpz_get_str(nullptr, 10, n.v);
    std::string text(digits);
    flint_free(digits);
    const auto value = Read(text + "e" + std::to_string(exponent));
    if (!value) {
        throw std::invalid_argument("a rounded value out of the decimals' range");
    }
    return *value;
}

// floor(log10 |q|) within one (q != 0): from the bits of numerator and denominator.
long OrderOf(const fmpq_t q)
{
    const double bits = static_cast<double>(fmpz_bits(fmpq_numref(q))) - static_cast<double>(fmpz_bits(fmpq_denref(q)));
    return static_cast<long>(std::floor(bits * 0.30102999566398120));
}

std::string Rounded(const fmpq_t q, long exponent)
{
    return DecimalTextOf(RoundedTo(q, exponent));
}

// The exact grid of a place at a size: the left and bottom edges' points and the steps.
struct Grid {
    deep::Fmpq xc, yc, half, halfY, stepX, stepY;
    int spanX = 1;
    int spanY = 1;

    Grid(const ExplorePlace& place, int width, int height) : spanX(width - 1), spanY(height - 1)
    {
        const ExactPlaceTexts texts = TextsOf(place);
        SetText(xc.v, texts.xc);
        SetText(yc.v, texts.yc);
        SetText(half.v, texts.half);
        const auto halfText = Read(texts.half);
        SetText(halfY.v, SquareHalfYText(*halfText, spanX, spanY));
        fmpq_mul_si(stepX.v, half.v, 2);
        DivSmall(stepX.v, stepX.v, spanX);
        fmpq_mul_si(stepY.v, halfY.v, 2);
        DivSmall(stepY.v, stepY.v, spanY);
    }

    // The plane point of pixel (u, v).
    void Point(int u, int v, fmpq_t x, fmpq_t y) const
    {
        deep::Fmpq t;
        fmpq_sub(x, xc.v, half.v);
        fmpq_mul_si(t.v, stepX.v, u);
        fmpq_add(x, x, t.v);
        fmpq_sub(y, yc.v, halfY.v);
        fmpq_mul_si(t.v, stepY.v, spanY - v);
        fmpq_add(y, y, t.v);
    }
};

// The place with these exact texts, its extended values the nearest to them.
ExplorePlace WithTexts(ExplorePlace place, const ExactPlaceTexts& texts)
{
    place.exact = texts;
    place.xc = ParseDecimal(texts.xc).value_or(place.xc);
    place.yc = ParseDecimal(texts.yc).value_or(place.yc);
    place.half = ParseDecimal(texts.half).value_or(place.half);
    place.px = ParseDecimal(texts.px).value_or(place.px);
    place.py = ParseDecimal(texts.py).value_or(place.py);
    return place;
}

std::string HalfTimes(const std::string& half, Real factor)
{
    if (factor == 1) {
        return half;
    }
    deep::Fmpq h;
    deep::Fmpq f;
    SetText(h.v, half);
    SetReal(f.v, factor);
    fmpq_mul(h.v, h.v, f.v);
    return Rounded(h.v, OrderOf(h.v) - kHalfDigits);
}

// The map of one axis from the new grid's pixels to the old one's: the steps' ratio, and the
// shift of the first pixel in old steps.
PixelAxisMap AxisBetween(const fmpq_t oldStep, const fmpq_t newStep, const fmpq_t shift)
{
    deep::Fmpq q;
    PixelAxisMap axis;
    fmpq_div(q.v, newStep, oldStep);
    axis.scale = static_cast<long double>(fmpq_get_d(q.v));
    fmpq_div(q.v, shift, oldStep);
    axis.offset = static_cast<long double>(fmpq_get_d(q.v));
    return axis;
}

}  // namespace

std::string DecimalTextOf(const deep::DeepDecimal& value)
{
    if (value.IsZero()) {
        return "0";
    }
    const std::string sign = value.negative ? "-" : "";
    const std::int64_t order = value.Order();
    const auto size = static_cast<std::int64_t>(value.digits.size());
    if (order >= -6 && order < 30) {
        if (value.exponent >= 0) {
            return sign + value.digits + std::string(static_cast<std::size_t>(value.exponent), '0');
        }
        const std::int64_t point = size + value.exponent;  // digits before the point
        if (point > 0) {
            return sign + value.digits.substr(0, static_cast<std::size_t>(point)) + '.' +
                   value.digits.substr(static_cast<std::size_t>(point));
        }
        return sign + "0." + std::string(static_cast<std::size_t>(-point), '0') + value.digits;
    }
    std::string text = sign + value.digits.substr(0, 1);
    if (size > 1) {
        text += '.' + value.digits.substr(1);
    }
    return text + 'e' + std::to_string(order);
}

std::optional<deep::DeepView> DeepViewOfPlace(const ExplorePlace& place, int width, int height)
{
    if (!place.exact) {
        return std::nullopt;
    }
    PictureDescription picture = DescriptionOf(place, width, height);
    const auto half = Read(place.exact->half);
    if (!half) {
        return std::nullopt;
    }
    picture.exact.halfY = SquareHalfYText(*half, width - 1, height - 1);
    try {
        deep::DeepView view = DeepViewOf(picture);
        if (deep::DeepViewError(view)) {
            return std::nullopt;
        }
        return view;
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

ExplorePlace ProvedNavigation::Settled(const ExplorePlace& place, int width, int height) const
{
    const ExactPlaceTexts texts = TextsOf(place);
    ExplorePlace settled = WithTexts(place, texts);
    const auto view = DeepViewOfPlace(settled, width, height);
    // Texts that do not read as decimals leave the extended values as they were; where the
    // 80-bit arithmetic resolves the view the extended values are the nearest to the texts, as
    // the renderer's auto reads them.
    if (!view || deep::X87ResolvesView(*view)) {
        if (!view) {
            settled = place;
        }
        settled.exact = std::nullopt;
    }
    return settled;
}

ExplorePlace ProvedNavigation::Anchored(const ExplorePlace& place, int width, int height, int fromU, int fromV,
                                        int toU, int toV, Real factor) const
{
    try {
        const Grid now(place, width, height);
        deep::Fmpq x, y;
        now.Point(fromU, fromV, x.v, y.v);
        ExactPlaceTexts texts = TextsOf(place);
        texts.half = HalfTimes(texts.half, factor);
        ExplorePlace next = WithTexts(place, texts);
        // Centre such that pixel (toU, toV) of the new grid shows (x, y).
        const Grid grid(next, width, height);
        deep::Fmpq t;
        fmpq_add(x.v, x.v, grid.half.v);
        fmpq_mul_si(t.v, grid.stepX.v, toU);
        fmpq_sub(x.v, x.v, t.v);
        fmpq_add(y.v, y.v, grid.halfY.v);
        fmpq_mul_si(t.v, grid.stepY.v, grid.spanY - toV);
        fmpq_sub(y.v, y.v, t.v);
        const long exponent = OrderOf(grid.half.v) - kCentreDigits;
        texts.xc = Rounded(x.v, exponent);
        texts.yc = Rounded(y.v, exponent);
        return WithTexts(place, texts);
    } catch (const std::invalid_argument&) {
        return place;
    }
}

ExplorePlace ProvedNavigation::Zoomed(const ExplorePlace& place, Real factor) const
{
    try {
        ExactPlaceTexts texts = TextsOf(place);
        texts.half = HalfTimes(texts.half, factor);
        return WithTexts(place, texts);
    } catch (const std::invalid_argument&) {
        return place;
    }
}

ExplorePlace ProvedNavigation::Boxed(const ExplorePlace& place, int width, int height, int u0, int v0, int u1, int v1,
                                     Real share) const
{
    try {
        const Grid grid(place, width, height);
        deep::Fmpq x0, y0, x1, y1;
        grid.Point(u0, v0, x0.v, y0.v);
        grid.Point(u1, v1, x1.v, y1.v);
        fmpq_add(x0.v, x0.v, x1.v);
        DivSmall(x0.v, x0.v, 2);
        fmpq_add(y0.v, y0.v, y1.v);
        DivSmall(y0.v, y0.v, 2);
        ExactPlaceTexts texts = TextsOf(place);
        texts.half = HalfTimes(texts.half, share);
        deep::Fmpq h;
        SetText(h.v, texts.half);
        const long exponent = OrderOf(h.v) - kCentreDigits;
        texts.xc = Rounded(x0.v, exponent);
        texts.yc = Rounded(y0.v, exponent);
        return WithTexts(place, texts);
    } catch (const std::invalid_argument&) {
        return place;
    }
}

std::pair<std::string, std::string> ProvedNavigation::PointTexts(const ExplorePlace& place, int width, int height,
                                                                 int u, int v) const
{
    try {
        const Grid grid(place, width, height);
        deep::Fmpq x, y;
        grid.Point(u, v, x.v, y.v);
        const long exponent = OrderOf(grid.half.v) - kCentreDigits;
        return {Rounded(x.v, exponent), Rounded(y.v, exponent)};
    } catch (const std::invalid_argument&) {
        return {ExactDecimal(place.xc), ExactDecimal(place.yc)};
    }
}

std::optional<PixelMap> ExactPixelMap(const ExplorePlace& from, int fromWidth, int fromHeight, const ExplorePlace& to,
                                      int toWidth, int toHeight)
{
    if (!from.exact && !to.exact) {
        return std::nullopt;
    }
    try {
        const Grid a(from, fromWidth, fromHeight);
        const Grid b(to, toWidth, toHeight);
        // New column u shows left_b + u stepX_b = left_a + (scale u + offset) stepX_a; new row v
        // shows top_b - v stepY_b, old row r top_a - r stepY_a.
        deep::Fmpq shift, t;
        fmpq_sub(shift.v, b.xc.v, b.half.v);
        fmpq_sub(t.v, a.xc.v, a.half.v);
        fmpq_sub(shift.v, shift.v, t.v);
        PixelMap map;
        map.x = AxisBetween(a.stepX.v, b.stepX.v, shift.v);
        fmpq_add(shift.v, a.yc.v, a.halfY.v);
        fmpq_add(t.v, b.yc.v, b.halfY.v);
        fmpq_sub(shift.v, shift.v, t.v);
        map.y = AxisBetween(a.stepY.v, b.stepY.v, shift.v);
        return map;
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

}  // namespace vortane
