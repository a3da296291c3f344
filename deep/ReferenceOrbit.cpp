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

}  // namespace

ReferenceOrbit ComputeReference(int degree, const ExactPoint& z0, const ExactPoint& c, std::int32_t limit,
                                long bits, double radiusCap, const std::atomic<bool>* stop)
{
    ReferenceOrbit orbit;
    orbit.bits = bits;
    Acb z, cb, t, start;
    Acb powers[kMaxDeepDegree + 1];
    Arb s, u, four;
    arb_set_ui(four.v, 4);
    arb_set_fmpq(acb_realref(z.v), z0.x.v, bits);
    arb_set_fmpq(acb_imagref(z.v), z0.y.v, bits);
    acb_set(start.v, z.v);
    arb_set_fmpq(acb_realref(cb.v), c.x.v, bits);
    arb_set_fmpq(acb_imagref(cb.v), c.y.v, bits);
    for (std::int32_t k = 0;; ++k) {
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
        acb_mul(t.v, powers[degree - 1].v, z.v, bits);
        acb_add(z.v, t.v, cb.v, bits);
        if (k % kStopCheckSteps == kStopCheckSteps - 1 && stop != nullptr && stop->load(std::memory_order_relaxed)) {
            orbit.stopped = true;
            break;
        }
    }
    return orbit;
}

}  // namespace vortane::deep
