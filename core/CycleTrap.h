// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cmath>

#include "BoundedOrbitProof.h"
#include "ExtendedReal.h"
#include "PeriodDiscBound.h"
#include "PowerMap.h"

namespace vortane {

// A trap around an attracting cycle: discs around the cycle's points that the computed step
// provably maps into each other, so that an orbit is bounded as soon as one of its computed
// states lies in one of them.
//
// Why a second certificate. ProveNeverEscapes centres its discs on the orbit's own states and
// needs the p-th disc back inside the first. Where the cycle's multiplier has modulus 1 - delta
// with delta small (beside a cusp, a bulb root or a component's edge), an orbit approaches the
// cycle slowly and the first disc must reach beyond the cycle point by about 2 d / delta
// (d the orbit's return distance): the proof only comes once the orbit is at rounding distance.
// A disc centred on the cycle point itself needs no such margin: it maps into itself as soon as
// its radius r satisfies, roughly, (1 - delta) r + K r^2 <= r, i.e. r up to about delta / K; and
// with the second-order terms of the whole period taken together (PeriodDiscBound.h), where
// they nearly cancel beside a root, up to about sqrt(delta).
//
// The argument. z*_0 is a point found by Newton's method for a fixed point of the p-th iterate
// (any point will do: nothing below relies on it being exact). z*_1 .. z*_{2p} are the computed
// steps from it, each G(z*_{k-1}) in the escape loop's own operations and the caller's rounding.
// A trap is one of two kinds, both proved with every rounding of the caller's precision and
// mode bounded:
//   - Period discs: for each k < p separately, ProvePeriodDisc(z*_k .. z*_{k+p}, r_k) shows that
//     every state of D(z*_k, r_k) passes the bailout test for p steps and is then in
//     D(z*_k, r_k) again. So each such disc holds every later p-th state of an orbit that is
//     in it, and every state in between passes the bailout test. A disc that was not proved
//     has a negative radius and holds nothing.
//   - Chained discs (when no period disc is proved): ProveNeverEscapes(z*_0 .. z*_p, r_0)
//     establishes discs D_k = D(z*_k, r_k), k = 0 .. p, with (a) every point of every D_k
//     (k < p) within 1.9999 of 0, (b) G maps every state of D_k into D_{k+1}, and (c) D_p
//     inside D_0. So the union of D_0 .. D_{p-1} is mapped into itself by G and every state in
//     it passes the bailout test.
// Either way an orbit whose computed state w lies in some disc k (k < p) never escapes: its
// count is the limit. A trap holds for the parameter it was built with only.
//
// Membership. |w - z*_k| is computed as sqrt(dx*dx + dy*dy) of the rounded differences: at most
// five rounded operations on non-negative values and two differences, so, as in
// BoundedOrbitProof.h, the computed value is at least the exact distance times (1 - u)^8 less
// the subnormal error, and Inflate of it is an upper bound. w is in D_k when that upper bound
// is at most r_k. A NaN state compares false and is never in the trap.
//
// Everything else here (the period, Newton's method, the choice of r_0, the quick screens in
// double precision) only decides what to try; a wrong choice makes the proof fail, never
// succeed wrongly.

// The longest cycle a trap is built for: the periods a probe can see.
inline constexpr int kMaxTrapPeriod = kProbeSteps;

// The longest cycle for which each point gets a disc of its own (PeriodDiscBound.h): the
// estimate of each disc takes about 20 passes over the cycle. Longer cycles get discs that map
// into each other step by step.
inline constexpr int kMaxPeriodDiscs = 16;

// Orbits that carry a trap test their state against it this often (in steps).
inline constexpr int kTrapCheckEvery = 64;

// CycleTrap::period of an orbit whose cycle was found too nearly neutral to reach in time.
inline constexpr int kTrapDeclined = -1;

struct CycleTrap {
    int period = 0;  // 0: no trap (yet); kTrapDeclined: none will be tried
    // z*_0 .. z*_{2p}: the cycle's point and its computed steps. Disc k (k < p) is
    // D(z*_k, radii[k]); a negative radius holds nothing.
    Real xs[2 * kMaxTrapPeriod + 1] = {};
    Real ys[2 * kMaxTrapPeriod + 1] = {};
    Real radii[kMaxTrapPeriod + 1] = {};

    // True when the state (x, y) provably lies in one of the trap's discs (see above). If
    // `wait` is given and the state is far from every disc, it receives how many check
    // intervals the orbit may skip (an orbit approaching a nearly neutral cycle closes in
    // slowly; this only decides when to look again).
    bool Contains(Real x, Real y, int* wait = nullptr) const
    {
        Real nearest = INFINITY;  // the smallest squared distance over disc radius squared
        for (int k = 0; k < period; ++k) {
            const Real dx = x - xs[k];
            const Real dy = y - ys[k];
            const Real d2 = dx * dx + dy * dy;
            if (!(radii[k] > 0)) {
                continue;
            }
            const Real ratio = d2 / (radii[k] * radii[k]);
            nearest = ratio < nearest ? ratio : nearest;
            // Far outside: no need for the exact test (declining is always sound).
            if (ratio > 4) {
                continue;
            }
            if (proof_detail::Inflate(std::sqrt(d2)) <= radii[k]) {
                return true;
            }
        }
        if (wait) {
            *wait = nearest > 256 ? 16 : nearest > 16 ? 4 : 1;
        }
        return false;
    }
};

namespace trap_detail {

// z -> z^N + c and its derivative, for Newton's method only: in double precision until it
// settles, then a few steps in the extended format, so that the trap's centre lies as close
// to the cycle as the format allows (the closer, the smaller the gap the discs must cover).
template <class T>
struct Complex {
    T re = 0;
    T im = 0;
};

template <class T>
inline Complex<T> Mul(Complex<T> a, Complex<T> b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// One Newton step for g(z) = F(z) - z, F the p-th iterate: z - (F(z) - z) / (F'(z) - 1).
// False when the step is not defined or the orbit of z leaves |z| < 4. `derivative2` receives
// |F'(z)|^2.
template <int N, class T>
inline bool NewtonStep(Complex<T>& z, int p, T cx, T cy, T& stepSize, T& derivative2)
{
    Complex<T> w = z;
    Complex<T> derivative{1, 0};
    for (int k = 0; k < p; ++k) {
        Complex<T> power = w;  // w^(N-1)
        for (int j = 2; j < N; ++j) {
            power = Mul(power, w);
        }
        derivative = Mul(derivative, {N * power.re, N * power.im});
        const Complex<T> next = Mul(power, w);
        w = {next.re + cx, next.im + cy};
    }
    derivative2 = derivative.re * derivative.re + derivative.im * derivative.im;
    const Complex<T> g{w.re - z.re, w.im - z.im};
    const Complex<T> d{derivative.re - 1, derivative.im};
    const T dd = d.re * d.re + d.im * d.im;
    if (!(dd > 0) || !(w.re * w.re + w.im * w.im < 16)) {
        return false;
    }
    const Complex<T> step{(g.re * d.re + g.im * d.im) / dd, (g.im * d.re - g.re * d.im) / dd};
    z = {z.re - step.re, z.im - step.im};
    stepSize = std::fabs(step.re) + std::fabs(step.im);
    return stepSize == stepSize;
}

// Newton's method for a fixed point of the p-th iterate from (x, y). False when it does not
// settle or settles on a cycle that is not attracting (multiplier modulus >= 1). `multiplier2`
// receives the squared modulus of the cycle's multiplier (an estimate).
template <int N>
inline bool NewtonCycle(Real x, Real y, int p, Real cx, Real cy, Real& rootX, Real& rootY, Real& multiplier2)
{
    Complex<double> z{static_cast<double>(x), static_cast<double>(y)};
    double stepSize = INFINITY;
    double derivative2 = 0;
    bool settled = false;
    for (int iteration = 0; iteration < 60 && !settled; ++iteration) {
        const double previous = stepSize;
        if (!NewtonStep<N>(z, p, static_cast<double>(cx), static_cast<double>(cy), stepSize, derivative2)) {
            return false;
        }
        // Settled: at the format's resolution, or, where the cycle is nearly neutral and the
        // residual's rounding is magnified by 1 / |F' - 1|, no longer shrinking at a small size.
        const double scale = 1 + std::fabs(z.re) + std::fabs(z.im);
        settled = stepSize <= 1e-14 * scale || (stepSize <= 1e-8 * scale && stepSize > 0.5 * previous);
    }
    if (!settled || !(derivative2 < 1)) {
        return false;
    }
    Complex<Real> root{z.re, z.im};
    Real longStep = 0;
    Real longDerivative2 = 0;
    for (int iteration = 0; iteration < 3; ++iteration) {
        if (!NewtonStep<N>(root, p, cx, cy, longStep, longDerivative2)) {
            return false;
        }
    }
    rootX = root.re;
    rootY = root.im;
    multiplier2 = longDerivative2;
    return longDerivative2 < 1;
}

// The largest r (roughly, without rounding terms) for which the binomial disc bounds of
// ProveNeverEscapes along states of moduli modulus[0 .. p) close up at distance `gap`.
template <int N>
inline double TrapRadiusEstimate(const double* modulus, int p, double gap)
{
    const auto closes = [&](double r0) {
        double r = r0;
        for (int k = 0; k < p; ++k) {
            if (r + modulus[k] > 1.99) {
                return false;
            }
            double v = 0;
            double mPow = 1;
            for (int j = N; j >= 1; --j) {
                v = (v + proof_detail::kBinomial<N>[j] * mPow) * r;
                mPow = mPow * modulus[k];
            }
            r = v;
        }
        return r + gap <= r0;
    };
    return period_detail::LargestClosingRadius(closes, 1.0);
}

}  // namespace trap_detail

// Tries to build a trap around the attracting cycle of period p that the orbit through (x, y)
// seems to approach. True and `trap` filled when the proof succeeds; otherwise `trap` is left
// without a trap. With `stepsLeft`, no trap is built for a cycle whose multiplier's modulus
// 1 - delta is so close to 1 that an orbit needs more than those steps (about 1 / delta) to
// come near it.
template <int N>
inline bool BuildCycleTrap(Real x, Real y, int p, Real cx, Real cy, CycleTrap& trap, double stepsLeft = INFINITY)
{
    using namespace trap_detail;
    trap.period = 0;
    if (p < 1 || p > kMaxTrapPeriod) {
        return false;
    }
    Real multiplier2 = 1;
    if (!NewtonCycle<N>(x, y, p, cx, cy, trap.xs[0], trap.ys[0], multiplier2)) {
        return false;
    }
    if (!((1 - std::sqrt(static_cast<double>(multiplier2))) * stepsLeft > 1)) {
        trap.period = kTrapDeclined;  // later, with fewer steps left, even less reachable
        return false;
    }
    double modulus[kMaxTrapPeriod];
    for (int k = 0; k < 2 * p; ++k) {
        const Real cxk = trap.xs[k];
        const Real cyk = trap.ys[k];
        if (k < p) {
            modulus[k] = std::sqrt(static_cast<double>(cxk * cxk + cyk * cyk));
        }
        trap.xs[k + 1] = PowerRe<N>(cxk, cyk) + cx;
        trap.ys[k + 1] = PowerIm<N>(cxk, cyk) + cy;
    }
    const auto gap = [&trap, p](int k) {
        const double dx = static_cast<double>(trap.xs[k + p] - trap.xs[k]);
        const double dy = static_cast<double>(trap.ys[k + p] - trap.ys[k]);
        return std::sqrt(dx * dx + dy * dy);
    };
    // First one disc per point of the cycle, each mapped into itself by p steps (second-order
    // bound, PeriodDiscBound.h).
    for (int k = 0; k < p; ++k) {
        trap.radii[k] = -1;
    }
    bool any = false;
    double from = 1;  // the other points' discs are searched from about the first one's size
    for (int k = 0; k < p && p <= kMaxPeriodDiscs; ++k) {
        const double estimate = PeriodDiscRadiusEstimate<N>(trap.xs + k, trap.ys + k, p, gap(k), from);
        from = std::fmin(1.0, 4 * estimate);
        if (!(estimate > 0)) {
            break;  // the cycle's other points are much like this one
        }
        for (const double scale : {0.75, 0.25}) {
            const Real r = static_cast<Real>(estimate * scale);
            if (r > 0 && ProvePeriodDisc<N>(trap.xs + k, trap.ys + k, p, cx, cy, r)) {
                trap.radii[k] = r;
                any = true;
                break;
            }
        }
    }
    if (any) {
        trap.period = p;
        return true;
    }
    // Otherwise discs that map into each other step by step (BoundedOrbitProof.h).
    const double estimate = TrapRadiusEstimate<N>(modulus, p, gap(0));
    for (const double scale : {0.5, 0.125}) {
        const Real r0 = static_cast<Real>(estimate * scale);
        if (r0 > 0 && ProveNeverEscapes<N>(trap.xs, trap.ys, p, cx, cy, r0, trap.radii)) {
            trap.period = p;
            return true;
        }
    }
    return false;
}

}  // namespace vortane
