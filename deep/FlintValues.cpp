// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "FlintValues.h"

#include <cmath>
#include <limits>

namespace vortane::deep {

void SetDecimal(fmpq_t out, const DeepDecimal& value)
{
    // The value is digits * 10^exponent exactly; zero has no digits to parse.
    if (value.IsZero()) {
        fmpq_zero(out);
        return;
    }
    Fmpz mantissa;
    // The digits carry no sign, so the sign is applied separately below.
    fmpz_set_str(mantissa.v, value.digits.c_str(), 10);
    if (value.negative) {
        fmpz_neg(mantissa.v, mantissa.v);
    }
    Fmpz power;
    fmpz_set_ui(power.v, 10);
    fmpz_pow_ui(power.v, power.v, static_cast<ulong>(value.exponent < 0 ? -value.exponent : value.exponent));
    if (value.exponent >= 0) {
        fmpz_mul(mantissa.v, mantissa.v, power.v);
        fmpq_set_fmpz(out, mantissa.v);
    } else {
        // A negative exponent gives the fraction mantissa / 10^-exponent, which FLINT reduces to
        // lowest terms.
        fmpq_set_fmpz_frac(out, mantissa.v, power.v);
    }
}

double UpperBound(const arb_t x)
{
    arf_t u;
    arf_init(u);
    // Rounding up at 64 bits and again into the double keeps the result at or above |x|. A NaN
    // becomes infinity, so it still serves as a bound.
    arb_get_abs_ubound_arf(u, x, 64);
    double d = arf_get_d(u, ARF_RND_UP);
    arf_clear(u);
    if (std::isnan(d)) {
        d = std::numeric_limits<double>::infinity();
    }
    return d;
}

DoubleWithError ToDouble(const arb_t x)
{
    DoubleWithError out;
    out.value = arf_get_d(arb_midref(x), ARF_RND_NEAR);
    // A midpoint outside the double range gives value 0 with an infinite error, so callers see the
    // value as unusable.
    if (!std::isfinite(out.value)) {
        out.value = 0;
        out.error = std::numeric_limits<double>::infinity();
        return out;
    }
    Arb diff;
    arb_set_d(diff.v, out.value);
    // The difference is taken at 128 bits, so its upper bound covers both the rounding of the
    // midpoint and the ball's radius.
    arb_sub(diff.v, x, diff.v, 128);
    out.error = UpperBound(diff.v);
    return out;
}

}  // namespace vortane::deep
