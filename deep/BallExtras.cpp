// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "BallExtras.h"

#include <cmath>
#include <span>

#include "EscapeLoop.h"

namespace vortane::deep {

namespace {

// Bits of the ball a rational is put in before its midpoint is rounded by NearestReal.
constexpr long kRationalBits = 192;

}  // namespace

Real NearestReal(const arf_t x)
{
    // Zero, infinities and NaN all give 0.
    if (arf_is_zero(x) || !arf_is_finite(x)) {
        return 0;
    }
    Arf r;
    // Rounding to 64 bits, the extended significand's width, makes the mantissa fit one unsigned
    // word, so its conversion to Real is exact.
    arf_set_round(r.v, x, 64, ARF_RND_NEAR);
    Fmpz man, exp;
    arf_get_fmpz_2exp(man.v, exp.v, r.v);
    const bool negative = fmpz_sgn(man.v) < 0;
    fmpz_abs(man.v, man.v);
    const Real magnitude = static_cast<Real>(fmpz_get_ui(man.v));
    // Past +-20000 every result is 0 or infinite: clamp so that the exponent fits an int.
    constexpr slong kReach = 20000;
    // An exponent too large for slong is clamped by its sign.
    slong e = fmpz_fits_si(exp.v) ? fmpz_get_si(exp.v) : (fmpz_sgn(exp.v) < 0 ? -kReach : kReach);
    e = e < -kReach ? -kReach : (e > kReach ? kReach : e);
    const Real scaled = std::ldexp(magnitude, static_cast<int>(e));
    return negative ? -scaled : scaled;
}

Real NearestReal(const fmpq_t x)
{
    Arb b;
    arb_set_fmpq(b.v, x, kRationalBits);
    return NearestReal(arb_midref(b.v));
}

Real PixelStepReal(const ExactGeometry& geometry)
{
    return NearestReal(geometry.ExactStepX().v);
}

bool BallOrbitExtras(int degree, PlaneKind plane, const ExactPoint& z0, const ExactPoint& c, std::int32_t count,
                     std::int32_t limit, ExtrasKind kind, long bits, const std::atomic<bool>* stop,
                     OrbitExtras& out)
{
    // Reset first, so that every return, the stopped one included, leaves no extras from an
    // earlier call.
    out = OrbitExtras{};
    if (kind == ExtrasKind::None) {
        return true;
    }
    // Such a count takes no orbit steps; only the start value is rounded.
    if (count < 0 || count >= limit) {
        out.x = NearestReal(z0.x.v);
        out.y = NearestReal(z0.y.v);
        return true;
    }
    const bool p = plane == PlaneKind::P;
    const bool derivative = kind == ExtrasKind::Derivative;
    Acb z, cb, t, w, dz;
    arb_set_fmpq(acb_realref(z.v), z0.x.v, bits);
    arb_set_fmpq(acb_imagref(z.v), z0.y.v, bits);
    arb_set_fmpq(acb_realref(cb.v), c.x.v, bits);
    arb_set_fmpq(acb_imagref(cb.v), c.y.v, bits);
    acb_set_si(dz.v, p ? 0 : 1);
    const auto d = static_cast<ulong>(degree);
    for (std::int32_t n = 0; n < count; ++n) {
        // The derivative is stepped before z, since it needs z before the step.
        if (derivative) {
            acb_pow_ui(w.v, z.v, d - 1, bits);
            acb_mul_ui(w.v, w.v, d, bits);
            acb_mul(dz.v, w.v, dz.v, bits);
            if (p) {
                acb_add_ui(dz.v, dz.v, 1, bits);
            }
        }
        acb_pow_ui(t.v, z.v, d, bits);
        acb_add(z.v, t.v, cb.v, bits);
        // On a stop, out keeps the defaults set above.
        if (n % kStopCheckSteps == kStopCheckSteps - 1 && stop != nullptr && stop->load(std::memory_order_relaxed)) {
            return false;
        }
    }
    Real x = NearestReal(arb_midref(acb_realref(z.v)));
    Real y = NearestReal(arb_midref(acb_imagref(z.v)));
    Real dx = NearestReal(arb_midref(acb_realref(dz.v)));
    Real dy = NearestReal(arb_midref(acb_imagref(dz.v)));
    // The one pixel is replayed in 80-bit arithmetic as a column of one row, with the rounded z_n
    // and dz_n as its final values; that replay takes the steps past the escape.
    const Real cx = NearestReal(c.x.v);
    const Real cy = NearestReal(c.y.v);
    ColumnFinalValuesFromEscapes(degree, plane, cx, std::span<const Real>(&cy, 1), 0, 0, cx, cy,
                                 std::span<const std::int32_t>(&count, 1), limit, &x, &y,
                                 std::span<OrbitExtras>(&out, 1), derivative ? &dx : nullptr,
                                 derivative ? &dy : nullptr);
    return true;
}

}  // namespace vortane::deep
