// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ExactGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace vortane::deep {

namespace {

// floor(log2 q) for a positive rational.
long FloorLog2(const fmpq_t q)
{
    // FLINT keeps the fraction canonical with a positive denominator, so the bit counts bound it
    // as stated. Example q = 3/2: e = 2 - 1 = 1 and p = 2. Since 3/2 < 2, the result is 0.
    const long num = static_cast<long>(fmpz_bits(fmpq_numref(q)));
    const long den = static_cast<long>(fmpz_bits(fmpq_denref(q)));
    // 2^(num-1) <= n < 2^num, 2^(den-1) <= d < 2^den: the quotient lies in (2^(num-den-1), 2^(num-den+1)).
    long e = num - den;
    Fmpq p;
    // Find the e with 2^e <= q < 2^(e+1) among e-1, e.
    Fmpz one;
    fmpz_one(one.v);
    if (e >= 0) {
        fmpz_mul_2exp(one.v, one.v, static_cast<ulong>(e));
        fmpq_set_fmpz(p.v, one.v);
    } else {
        Fmpz den2;
        fmpz_one(den2.v);
        fmpz_mul_2exp(den2.v, den2.v, static_cast<ulong>(-e));
        fmpq_set_fmpz_frac(p.v, one.v, den2.v);
    }
    // p = 2^e; q < 2^(e+1) always holds, so e when q >= p, else e - 1.
    return fmpq_cmp(q, p.v) >= 0 ? e : e - 1;
}

}  // namespace

// Every value is kept as an exact rational, so pixel points are exact for any depth the decimals
// reach.
ExactGeometry::ExactGeometry(const DeepView& view) : plane_(view.plane), height_(view.height)
{
    Fmpq cx, cy, hx, hy;
    SetDecimal(cx.v, view.centreX);
    SetDecimal(cy.v, view.centreY);
    SetDecimal(hx.v, view.halfX);
    SetDecimal(hy.v, view.halfY);
    fmpq_sub(left_.v, cx.v, hx.v);
    fmpq_sub(bottom_.v, cy.v, hy.v);
    Fmpz spanX, spanY;
    fmpz_set_si(spanX.v, view.width - 1);
    fmpz_set_si(spanY.v, view.height - 1);
    // step = 2 * half / (side - 1). Example: halfX 1 and width 5 give 2/4 = 1/2, placing columns 0
    // and 4 exactly on the edges.
    fmpq_mul_2exp(stepX_.v, hx.v, 1);
    fmpq_div_fmpz(stepX_.v, stepX_.v, spanX.v);
    fmpq_mul_2exp(stepY_.v, hy.v, 1);
    fmpq_div_fmpz(stepY_.v, stepY_.v, spanY.v);
    const DeepDecimal& fx = view.plane == PlaneKind::P ? view.startX : view.paramX;
    const DeepDecimal& fy = view.plane == PlaneKind::P ? view.startY : view.paramY;
    SetDecimal(fixed_.x.v, fx);
    SetDecimal(fixed_.y.v, fy);
    // The reference pixel is the middle one, rounded down for an even side: width 4 gives column
    // 1.
    refI_ = (view.width - 1) / 2;
    refJ_ = (view.height - 1) / 2;
    // The finer of the two steps sets StepLog2, so PixelBits covers both axes.
    stepLog2_ = std::min(FloorLog2(stepX_.v), FloorLog2(stepY_.v));
    Arb t;
    // Each step becomes a 128-bit ball and then a double with a bound on its error.
    arb_set_fmpq(t.v, stepX_.v, 128);
    const DoubleWithError sx = ToDouble(t.v);
    arb_set_fmpq(t.v, stepY_.v, 128);
    const DoubleWithError sy = ToDouble(t.v);
    stepXd_ = sx.value;
    stepXe_ = sx.error;
    stepYd_ = sy.value;
    stepYe_ = sy.error;
}

long ExactGeometry::PixelBits() const
{
    // Example: stepLog2 -100 gives 164 bits, while steps of 1 or more give the 64 spare bits
    // alone.
    return std::max(0L, -stepLog2_) + 64;
}

void ExactGeometry::Pixel(int i, int j, ExactPoint& out) const
{
    fmpq_mul_si(out.x.v, stepX_.v, i);
    fmpq_add(out.x.v, out.x.v, left_.v);
    // Row j is counted from the top, so height - 1 - j steps are taken up from the bottom edge.
    fmpq_mul_si(out.y.v, stepY_.v, height_ - 1 - j);
    fmpq_add(out.y.v, out.y.v, bottom_.v);
}

void ExactGeometry::Offset(int i, int j, ExactPoint& out) const
{
    fmpq_mul_si(out.x.v, stepX_.v, i - refI_);
    // refJ_ - j rather than j - refJ_, because y grows as the row number falls.
    fmpq_mul_si(out.y.v, stepY_.v, refJ_ - j);
}

void ExactGeometry::Orbit(int i, int j, ExactPoint& z0, ExactPoint& c) const
{
    if (plane_ == PlaneKind::P) {
        Pixel(i, j, c);
        // The fixed point is copied into z0, so the caller owns its own values.
        z0 = fixed_;
    } else {
        Pixel(i, j, z0);
        c = fixed_;
    }
}

}  // namespace vortane::deep
