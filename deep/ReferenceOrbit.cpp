// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ReferenceOrbit.h"

#include <algorithm>
#include <cmath>

#include "EscapeLoop.h"

namespace vortane::deep {

namespace {

constexpr double kUnit = 0x1p-53;

// A complex ball as doubles with one error bound (the parts' bounds added).
void Store(const acb_t z, double& re, double& im, double& err)
{
    const DoubleWithError r = ToDouble(acb_realref(z));
    const DoubleWithError i = ToDouble(acb_imagref(z));
    re = r.value;
    im = i.value;
    err = (r.error + i.error) * (1 + 4 * kUnit);
}

// An upper bound of a complex ball's radius (both parts').
double Radius(const acb_t z)
{
    Arb t;
    arb_set(t.v, acb_realref(z));
    arf_zero(arb_midref(t.v));
    double r = UpperBound(t.v);
    arb_set(t.v, acb_imagref(z));
    arf_zero(arb_midref(t.v));
    return r + UpperBound(t.v);
}

// An upper bound of |x + i y|, close to it: a bound through |x| + |y| would make the pixels'
// error bounds grow faster than their differences, step after step. The scaled form cannot
// underflow; its five roundings are covered by the factor.
double ModulusUpper(double x, double y)
{
    const double big = std::max(std::fabs(x), std::fabs(y));
    if (big == 0) {
        return 0;
    }
    const double q = std::min(std::fabs(x), std::fabs(y)) / big;
    return big * std::sqrt(1 + q * q) * (1 + 8 * kUnit);
}

// An upper bound of the distance from a complex ball's midpoint to any of its points: the
// parts' radii added.
void DiscRadius(mag_t out, const acb_t z)
{
    mag_add(out, arb_radref(acb_realref(z)), arb_radref(acb_imagref(z)));
}

}  // namespace

ReferenceOrbit ComputeReference(int degree, const ExactPoint& z0, const ExactPoint& c, std::int32_t limit,
                                long bits, double radiusCap, const std::atomic<bool>* stop)
{
    ReferenceOrbit orbit;
    orbit.bits = bits;
    // The orbit is held as a midpoint with a disc around it that holds the exact Z_k: balls
    // with a radius for each part would grow by up to sqrt(2) a step through z^d even where
    // the orbit contracts, and the reference would end long before the pixels need it.
    Acb mid, z, cb, t, start;
    Acb powers[kMaxDeepDegree + 1];
    Arb s, u, four;
    Mag eps, rounding, term, size;
    arb_set_ui(four.v, 4);
    arb_set_fmpq(acb_realref(z.v), z0.x.v, bits);
    arb_set_fmpq(acb_imagref(z.v), z0.y.v, bits);
    acb_set(start.v, z.v);
    acb_get_mid(mid.v, z.v);
    DiscRadius(eps.v, z.v);
    arb_set_fmpq(acb_realref(cb.v), c.x.v, bits);
    arb_set_fmpq(acb_imagref(cb.v), c.y.v, bits);
    for (std::int32_t k = 0;; ++k) {
        // z: the disc around the midpoint, as a ball for the conversions below.
        acb_set(z.v, mid.v);
        acb_add_error_mag(z.v, eps.v);
        RefStep step;
        Store(z.v, step.zr, step.zi, step.rho);
        if (!(Radius(z.v) <= radiusCap) && k > 0) {
            break;
        }
        acb_sub(t.v, z.v, start.v, bits);
        Store(t.v, step.dr, step.di, step.de);
        // powers[m] = Z^m.
        acb_one(powers[0].v);
        for (int m = 1; m < degree; ++m) {
            acb_mul(powers[m].v, powers[m - 1].v, z.v, bits);
        }
        long binomial = 1;  // C(d, j)
        for (int j = 1; j < degree; ++j) {
            binomial = binomial * (degree - j + 1) / j;
            acb_mul_si(t.v, powers[degree - j].v, binomial, bits);
            Store(t.v, step.ar[j], step.ai[j], step.ae[j]);
            step.am[j] = ModulusUpper(step.ar[j], step.ai[j]);
        }
        orbit.steps.push_back(step);
        arb_sqr(s.v, acb_realref(z.v), bits);
        arb_sqr(u.v, acb_imagref(z.v), bits);
        arb_add(s.v, s.v, u.v, bits);
        if (k >= limit || arb_ge(s.v, four.v)) {
            break;
        }
        // Z_{k+1} = mid^d + c + ((Z_k)^d - mid^d): the first part as a ball from the exact
        // midpoint (its radii are the rounding), the second within
        // sum_j C(d, j) |mid|^(d-j) eps^j.
        acb_pow_ui(t.v, mid.v, static_cast<ulong>(degree), bits);
        acb_add(t.v, t.v, cb.v, bits);
        DiscRadius(rounding.v, t.v);
        acb_get_mag(size.v, mid.v);
        mag_zero(term.v);
        {
            Mag part, power;
            long binom = 1;
            for (int j = 1; j <= degree; ++j) {
                binom = binom * (degree - j + 1) / j;
                mag_pow_ui(part.v, size.v, static_cast<ulong>(degree - j));
                mag_pow_ui(power.v, eps.v, static_cast<ulong>(j));
                mag_mul(part.v, part.v, power.v);
                mag_mul_ui(part.v, part.v, static_cast<ulong>(binom));
                mag_add(term.v, term.v, part.v);
            }
        }
        mag_add(eps.v, term.v, rounding.v);
        acb_get_mid(mid.v, t.v);
        if (k % kStopCheckSteps == kStopCheckSteps - 1 && stop != nullptr && stop->load(std::memory_order_relaxed)) {
            orbit.stopped = true;
            break;
        }
    }
    return orbit;
}

}  // namespace vortane::deep
