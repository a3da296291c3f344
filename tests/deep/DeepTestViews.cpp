// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "DeepTestViews.h"

#include <stdexcept>

#include <acb.h>
#include <arb.h>

#include "BallOrbit.h"
#include "FlintValues.h"

namespace vortane::deep::test {

namespace {

// The nearest multiple of 10^-digits to the ball's midpoint, as an exact decimal text.
std::string DecimalText(const arb_t x, int digits)
{
    // Scales the ball by 10^digits at 4·digits+64 bits, enough for the 3.33 bits each decimal
    // digit needs, then rounds the midpoint to the nearest integer m and writes "m e-digits"; for
    // example, 1.6180339 with 3 digits scales to 1618.03 and gives "1618e-3".
    Arb scaled;
    Fmpz ten, m;
    fmpz_set_ui(ten.v, 10);
    fmpz_pow_ui(ten.v, ten.v, static_cast<ulong>(digits));
    arb_mul_fmpz(scaled.v, x, ten.v, 4 * digits + 64);
    arf_get_fmpz(m.v, arb_midref(scaled.v), ARF_RND_NEAR);
    // fmpz_get_str with a null buffer allocates the string, so it must be released with flint_free
    // once copied.
    char* s = fmpz_get_str(nullptr, 10, m.v);
    std::string text = std::string(s) + "e-" + std::to_string(digits);
    flint_free(s);
    return text;
}

PointText Text(const acb_t z, int digits)
{
    return PointText{DecimalText(acb_realref(z), digits), DecimalText(acb_imagref(z), digits)};
}

// One step z -> z^d + c with the derivative in c alongside: dz -> d z^(d-1) dz + 1.
void StepWithDerivative(int degree, acb_t z, acb_t dz, const acb_t c, long bits)
{
    Acb t;
    // z^(d-1) is computed once and serves twice: first for the derivative, taken at the old z,
    // then multiplied by z to give z^d; updating z first would give dz the wrong point. With d =
    // 2, z = 1, dz = 1, c = 0: dz becomes 3 and z stays 1.
    acb_pow_ui(t.v, z, static_cast<ulong>(degree - 1), bits);
    acb_mul(dz, dz, t.v, bits);
    acb_mul_ui(dz, dz, static_cast<ulong>(degree), bits);
    acb_add_ui(dz, dz, 1, bits);
    acb_mul(t.v, t.v, z, bits);
    acb_add(z, t.v, c, bits);
}

long Bits(int digits)
{
    // About 3.33 bits per decimal digit plus 128 guard bits; 200 digits give 794 bits.
    return static_cast<long>(digits * 3.33) + 128;
}

}  // namespace

DeepDecimal Dec(const std::string& text)
{
    // A text that does not read throws invalid_argument carrying both the text and the reader's
    // error.
    DecimalReading r = ReadDeepDecimal(text);
    if (!r.value) {
        throw std::invalid_argument(text + ": " + r.error);
    }
    return *r.value;
}

DeepView MakeView(PlaneKind plane, int degree, const std::string& cx, const std::string& cy, const std::string& half,
                  int width, int height, std::int32_t limit, const std::string& fixedX, const std::string& fixedY)
{
    DeepView v;
    v.plane = plane;
    v.degree = degree;
    v.centreX = Dec(cx);
    v.centreY = Dec(cy);
    v.halfX = Dec(half);
    v.halfY = Dec(half);
    v.width = width;
    v.height = height;
    v.limit = limit;
    // The optional pair fixes the start value on the P plane and the parameter on the Z plane.
    if (plane == PlaneKind::P) {
        v.startX = Dec(fixedX);
        v.startY = Dec(fixedY);
    } else {
        v.paramX = Dec(fixedX);
        v.paramY = Dec(fixedY);
    }
    return v;
}

std::string PowerOfTwoText(int k)
{
    // 2^-k = 5^k * 10^-k.
    Fmpz p;
    // 5^k·10^-k equals 2^-k exactly; k = 3 gives "125e-3", which is 0.125.
    fmpz_set_ui(p.v, 5);
    fmpz_pow_ui(p.v, p.v, static_cast<ulong>(k));
    char* s = fmpz_get_str(nullptr, 10, p.v);
    std::string text = std::string(s) + "e-" + std::to_string(k);
    flint_free(s);
    return text;
}

PointText MisiurewiczPoint(int degree, int digits)
{
    const long bits = Bits(digits);
    Acb omega, c, z, z2, t, dz, dz2, g, dg;
    // omega = exp(2 pi i / d); c = (omega - 1)^(1/(d-1)), the principal root.
    Arb x;
    // acb_exp_pi_i takes exp(pi i x), so x = 2/d gives omega; for d = 2, omega - 1 = -2 and its
    // first root is c = -2.
    arb_set_si(x.v, 2);
    arb_div_si(x.v, x.v, degree, bits);
    acb_set_arb(t.v, x.v);
    acb_exp_pi_i(omega.v, t.v, bits);
    acb_sub_ui(t.v, omega.v, 1, bits);
    acb_root_ui(c.v, t.v, static_cast<ulong>(degree - 1), bits);
    // Newton on g(c) = z_3(c) - z_2(c), with the derivatives in c alongside.
    for (int iter = 0; iter < 8; ++iter) {
        // Dropping the radius each round keeps the ball from widening through the iterations.
        acb_get_mid(c.v, c.v);
        acb_zero(z.v);
        acb_zero(dz.v);
        for (int k = 0; k < 3; ++k) {
            // z_2 and its derivative are saved before the third step, so after the loop z and dz
            // hold z_3.
            if (k == 2) {
                acb_set(z2.v, z.v);
                acb_set(dz2.v, dz.v);
            }
            StepWithDerivative(degree, z.v, dz.v, c.v, bits);
        }
        acb_sub(g.v, z.v, z2.v, bits);
        acb_sub(dg.v, dz.v, dz2.v, bits);
        // The Newton step is g/g′ with g = z_3 - z_2; it runs a fixed eight rounds with no test
        // for convergence.
        acb_div(t.v, g.v, dg.v, bits);
        acb_sub(c.v, c.v, t.v, bits);
    }
    return Text(c.v, digits);
}

PointText NucleusByNewton(int degree, int period, double guessX, double guessY, int digits)
{
    const long bits = Bits(digits);
    Acb c, z, dz, t;
    arb_set_d(acb_realref(c.v), guessX);
    arb_set_d(acb_imagref(c.v), guessY);
    // A fixed 80 Newton rounds from the double guess, on z_p(c)/z_p′(c).
    for (int iter = 0; iter < 80; ++iter) {
        acb_get_mid(c.v, c.v);
        acb_zero(z.v);
        acb_zero(dz.v);
        for (int k = 0; k < period; ++k) {
            StepWithDerivative(degree, z.v, dz.v, c.v, bits);
        }
        acb_div(t.v, z.v, dz.v, bits);
        acb_sub(c.v, c.v, t.v, bits);
    }
    return Text(c.v, digits);
}

std::string GoldenMean(int digits)
{
    const long bits = Bits(digits);
    Arb x;
    arb_sqrt_ui(x.v, 5, bits);
    arb_add_ui(x.v, x.v, 1, bits);
    // Halving shifts the exponent only, so it adds no error.
    arb_mul_2exp_si(x.v, x.v, -1);
    return DecimalText(x.v, digits);
}

Grid RunGrid(const DeepView& view, const DeepRunOptions& options)
{
    Grid grid;
    // Every cell starts at -2, so any pixel the run never delivers stands out.
    grid.counts.assign(static_cast<std::size_t>(view.width) * view.height, -2);
    const int last = options.band ? options.band->bottom : view.height - 1;
    grid.stats = RunDeepView(
        view,
        [&](int col, std::span<const std::int32_t> counts) {
            for (std::size_t k = 0; k < counts.size(); ++k) {
                // The sink's k-th count goes to row last - k, so the first count is the bottom row
                // of the band; with height 4 and no band, k = 0 lands in row 3 and k = 3 in row 0.
                grid.counts[static_cast<std::size_t>(col) * view.height + (last - static_cast<int>(k))] = counts[k];
            }
        },
        options);
    return grid;
}

std::vector<std::int32_t> OracleGrid(const DeepView& view)
{
    std::vector<std::int32_t> counts(static_cast<std::size_t>(view.width) * view.height);
    for (int i = 0; i < view.width; ++i) {
        for (int j = 0; j < view.height; ++j) {
            // Same column-major layout as RunGrid, one ball count per pixel.
            counts[static_cast<std::size_t>(i) * view.height + j] = BallPixelCount(view, i, j);
        }
    }
    return counts;
}

}  // namespace vortane::deep::test
