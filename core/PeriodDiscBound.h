// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cmath>

#include "BoundedOrbitProof.h"
#include "ExtendedReal.h"
#include "PowerMap.h"

namespace vortane {

// The image of a disc under p computed steps, bounded to second order.
//
// DiscStepRadius bounds one step at a time by the modulus of each term. Over a period whose
// multiplier is close to a root of unity that loses what matters: for z^2 + c beside the root of
// the period-2 bulb the two steps' second-order terms nearly cancel (F(z* + h) = z* + lambda^2 h
// + lambda (1 + lambda) h^2 + ... with lambda close to -1), while step-by-step moduli add them
// up. Here the displacement is carried through the p steps as a polynomial in the first one.
//
// Setting. z_0 .. z_p are computed states, z_{k+1} = G(z_k) (the escape loop's operations in the
// caller's rounding); w_0 is any state with |w_0 - z_0| <= r and w_{k+1} = G(w_k). F is the exact
// map z^N + c. Write h = w_0 - z_0 and h_k = w_k - z_k. Then
//
//   h_{k+1} = F(z_k + h_k) - F(z_k) + e_{k+1} = a_k h_k + b_k h_k^2 + sum_{j>=3} C(N,j) z_k^(N-j) h_k^j + e_{k+1}
//
// with a_k = N z_k^(N-1), b_k = C(N,2) z_k^(N-2) and e_{k+1} the two steps' rounding errors
// (|e| <= 2 R_k, R_k as in BoundedOrbitProof.h for states within H_k of z_k). We keep
//
//   h_k = alpha_k h + beta_k h^2 + t_k(h),  |t_k(h)| <= tau_k for every |h| <= r,
//
// where alpha_k, beta_k are the stored (rounded) complex numbers computed as
// alpha_{k+1} = fl(a~ alpha_k), beta_{k+1} = fl(fl(a~ beta_k) + fl(b~ fl(alpha_k^2))), a~ and b~
// the computed a_k and b_k. With A1(v) = |Re v| + |Im v| (>= |v|) and H_k = A1(alpha_k) r +
// A1(beta_k) r^2 + tau_k (>= |h_k|), the exact identity gives
//
//   tau_{k+1} = |a_k alpha_k - alpha_{k+1}| r + |a_k beta_k + b_k alpha_k^2 - beta_{k+1}| r^2
//             + |a_k| tau_k + |b_k| (A1(beta_k) r^2 + tau_k)(2 A1(alpha_k) r + A1(beta_k) r^2 + tau_k)
//             + sum_{j=3..N} C(N,j) |z_k|^(N-j) H_k^j + 2 R_k.
//
// Coefficient errors. A complex product rounds each component (two products and one sum) with
// relative error gamma_2 < 3u on the sum of the moduli of its terms, so |fl(p q) - p q| <=
// 3u A1(p) A1(q), plus subnormal errors. z^j computed by j - 1 such products differs from z^j by
// at most 3(j-1)u(1+u)^j (|x| + |y|)^j; scaling by C(N,j) adds one rounding. So |a~ - a| <=
// 32u N (|x|+|y|)^(N-1) and |b~ - b| <= 32u C(N,2) (|x|+|y|)^(N-2) (generous for N <= 6), and
// |a alpha - alpha'| <= |a - a~| A1(alpha) + 4u A1(a~) A1(alpha),
// |a beta + b alpha^2 - beta'| <= |a - a~| A1(beta) + |b - b~| A1(alpha)^2
//                               + 16u (A1(a~) A1(beta) + A1(b~) A1(alpha)^2)
// (the products, the square and the final sum, each within a few u of the sum of moduli).
// Every subnormal error here is below 2^-16390 in all, which the additive term of Inflate covers.
//
// Conditions. For k = 0 .. p-1 every state within H_k of z_k lies within 1.9999 of 0 (the bailout
// test passes, as in BoundedOrbitProof.h), and finally |z_p - z_0| + H_p <= r: then w_p lies in
// D(z_0, r) again. By induction every computed state from a state of D(z_0, r) passes the
// bailout test: D(z_0, r) is a trap of period p. All bounds are formulas of +, * and sqrt on
// non-negative values (no differences except of two states, as in BoundedOrbitProof.h), each
// inflated by Inflate, so they are upper bounds of the exact quantities in any rounding mode.

namespace period_detail {

template <class T>
struct Pair {
    T re = 0;
    T im = 0;
};

template <class T>
inline Pair<T> Times(Pair<T> a, Pair<T> b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

template <class T>
inline T Sum1(Pair<T> v)
{
    return std::fabs(v.re) + std::fabs(v.im);
}

// The largest r in (2^-60, from] for which closes(r) holds, within a factor 1.2 (the radii
// that close up form an interval: too small ones do not cover the gap, too large ones grow):
// the first power of four below `from` that closes, then bisection towards the one above it.
// 0 when none closes.
template <class Closes>
inline double LargestClosingRadius(const Closes& closes, double from)
{
    double low = from;
    while (!closes(low)) {
        low *= 0.25;
        if (low < 0x1p-60) {
            return 0;
        }
    }
    if (low == from) {
        return low;
    }
    double high = 4 * low;
    for (int i = 0; i < 3; ++i) {
        const double mid = 0.5 * (low + high);
        (closes(mid) ? low : high) = mid;
    }
    return low;
}

}  // namespace period_detail

// The radius H_p of the disc around z_p that holds the p-th computed step of every state within
// r of z_0 (xs[k], ys[k], k = 0..p, each the computed step of the one before), or a negative
// value when a disc on the way reaches beyond 1.9999. u is the caller's rounding unit.
template <int N>
inline Real PeriodDiscRadius(const Real* xs, const Real* ys, int p, Real cx, Real cy, Real r, Real u)
{
    using namespace proof_detail;
    using namespace period_detail;
    Pair<Real> alpha{1, 0};
    Pair<Real> beta{0, 0};
    Real tau = 0;
    for (int k = 0; k < p; ++k) {
        const Real x = xs[k];
        const Real y = ys[k];
        const Real m = Inflate(std::sqrt(x * x + y * y));  // >= |z_k|
        const Real alpha1 = Sum1(alpha);
        const Real beta1 = Sum1(beta);
        const Real h = Inflate((alpha1 * r + beta1 * r * r) + tau);  // >= |h_k|
        if (!(Inflate(m + h) <= kSafeModulus)) {
            return -1;
        }
        // z_k^(N-2) and z_k^(N-1), then a~ and b~.
        const Pair<Real> z{x, y};
        Pair<Real> lower{1, 0};
        for (int j = 0; j < N - 2; ++j) {
            lower = j == 0 ? z : Times(lower, z);
        }
        const Pair<Real> upper = N == 2 ? z : Times(lower, z);
        const Pair<Real> a{N * upper.re, N * upper.im};
        constexpr int kB = kBinomial<N>[2];
        const Pair<Real> b{kB * lower.re, kB * lower.im};
        const Real s = std::fabs(x) + std::fabs(y);
        Real sPowLower = 1;
        for (int j = 0; j < N - 2; ++j) {
            sPowLower = sPowLower * s;
        }
        const Real errA = 32 * u * N * (sPowLower * s);
        const Real errB = 32 * u * kB * sPowLower;
        Real mPowLower = 1;
        for (int j = 0; j < N - 2; ++j) {
            mPowLower = mPowLower * m;
        }
        const Real aMax = N * (mPowLower * m);  // >= |a_k|
        const Real bMax = kB * mPowLower;       // >= |b_k|

        const Pair<Real> nextAlpha = Times(a, alpha);
        const Pair<Real> square = Times(alpha, alpha);
        const Pair<Real> ab = Times(a, beta);
        const Pair<Real> bs = Times(b, square);
        const Pair<Real> nextBeta{ab.re + bs.re, ab.im + bs.im};

        const Real a1 = Sum1(a);
        const Real b1 = Sum1(b);
        const Real alphaError = errA * alpha1 + 4 * u * a1 * alpha1;
        const Real betaError = (errA * beta1 + errB * (alpha1 * alpha1)) + 16 * u * (a1 * beta1 + b1 * (alpha1 * alpha1));
        // sum_{j=3..N} C(N,j) m^(N-j) h^j, by Horner in h.
        Real higher = 0;
        Real mPow = 1;
        for (int j = N; j >= 3; --j) {
            higher = (higher + kBinomial<N>[j] * mPow) * h;
            mPow = mPow * m;
        }
        higher = higher * h * h;
        const Real spread = (beta1 * r * r + tau) * ((2 * alpha1 * r + beta1 * r * r) + tau);
        const Real big = (s + 2 * h);
        Real bigPow = big;
        for (int j = 2; j <= N; ++j) {
            bigPow = bigPow * big;
        }
        const Real rounding = 16 * u * ((2 * bigPow + std::fabs(cx)) + std::fabs(cy)) + 2 * kStepUnderflow;
        tau = Inflate(((((alphaError * r + betaError * r * r) + aMax * tau) + bMax * spread) + higher) + 2 * rounding);
        alpha = nextAlpha;
        beta = nextBeta;
    }
    return Inflate((Sum1(alpha) * r + Sum1(beta) * r * r) + tau);
}

// True when D(z_0, r) is a trap of period p (see above): every state in it passes the bailout
// test and its p-th computed step lies in it again. False under 24-bit precision.
template <int N>
inline bool ProvePeriodDisc(const Real* xs, const Real* ys, int p, Real cx, Real cy, Real r)
{
    using namespace proof_detail;
    const Real u = RoundingUnit();
    if (!(u > 0) || p < 1 || !(r > 0)) {
        return false;
    }
    const Real image = PeriodDiscRadius<N>(xs, ys, p, cx, cy, r, u);
    if (!(image >= 0)) {
        return false;
    }
    const Real dx = xs[p] - xs[0];
    const Real dy = ys[p] - ys[0];
    return Inflate(Inflate(std::sqrt(dx * dx + dy * dy)) + image) <= r;
}

// The same bound in double precision without rounding terms, for choosing r: the largest r up
// to `from` (within a factor 1.2) for which the disc seems to close up at distance `gap`, or 0.
template <int N>
inline double PeriodDiscRadiusEstimate(const Real* xs, const Real* ys, int p, double gap, double from = 1)
{
    using namespace period_detail;
    const auto closes = [&](double r) {
        Pair<double> alpha{1, 0};
        Pair<double> beta{0, 0};
        double tau = 0;
        for (int k = 0; k < p; ++k) {
            const Pair<double> z{static_cast<double>(xs[k]), static_cast<double>(ys[k])};
            const double m = std::sqrt(z.re * z.re + z.im * z.im);
            const double alpha1 = std::sqrt(alpha.re * alpha.re + alpha.im * alpha.im);
            const double beta1 = std::sqrt(beta.re * beta.re + beta.im * beta.im);
            const double h = alpha1 * r + beta1 * r * r + tau;
            if (m + h > 1.99) {
                return false;
            }
            Pair<double> lower{1, 0};
            for (int j = 0; j < N - 2; ++j) {
                lower = j == 0 ? z : Times(lower, z);
            }
            const Pair<double> upper = N == 2 ? z : Times(lower, z);
            const Pair<double> a{N * upper.re, N * upper.im};
            const double kB = proof_detail::kBinomial<N>[2];
            const Pair<double> b{kB * lower.re, kB * lower.im};
            double higher = 0;
            double mPow = 1;
            for (int j = N; j >= 3; --j) {
                higher = (higher + proof_detail::kBinomial<N>[j] * mPow) * h;
                mPow = mPow * m;
            }
            higher = higher * h * h;
            const double aMod = std::sqrt(a.re * a.re + a.im * a.im);
            const double bMod = std::sqrt(b.re * b.re + b.im * b.im);
            tau = aMod * tau + bMod * (beta1 * r * r + tau) * (2 * alpha1 * r + beta1 * r * r + tau) + higher;
            const Pair<double> ab = Times(a, beta);
            const Pair<double> bs = Times(b, Times(alpha, alpha));
            alpha = Times(a, alpha);
            beta = {ab.re + bs.re, ab.im + bs.im};
        }
        const double alpha1 = std::sqrt(alpha.re * alpha.re + alpha.im * alpha.im);
        const double beta1 = std::sqrt(beta.re * beta.re + beta.im * beta.im);
        return gap + alpha1 * r + beta1 * r * r + tau <= r;
    };
    // Without the third-order terms the bound is |alpha_p| r + |beta_p| r^2: no r above
    // (1 - |alpha_p|) / |beta_p| closes up, and none at all when |alpha_p| >= 1.
    Pair<double> alpha{1, 0};
    Pair<double> beta{0, 0};
    for (int k = 0; k < p; ++k) {
        const Pair<double> z{static_cast<double>(xs[k]), static_cast<double>(ys[k])};
        Pair<double> lower{1, 0};
        for (int j = 0; j < N - 2; ++j) {
            lower = j == 0 ? z : Times(lower, z);
        }
        const Pair<double> upper = N == 2 ? z : Times(lower, z);
        const Pair<double> a{N * upper.re, N * upper.im};
        const double kB = proof_detail::kBinomial<N>[2];
        const Pair<double> ab = Times(a, beta);
        const Pair<double> bs = Times(Pair<double>{kB * lower.re, kB * lower.im}, Times(alpha, alpha));
        alpha = Times(a, alpha);
        beta = {ab.re + bs.re, ab.im + bs.im};
    }
    const double margin = 1 - std::sqrt(alpha.re * alpha.re + alpha.im * alpha.im);
    if (!(margin > 0)) {
        return 0;
    }
    const double beta1 = std::sqrt(beta.re * beta.re + beta.im * beta.im);
    return period_detail::LargestClosingRadius(closes, beta1 * from > margin ? margin / beta1 : from);
}

}  // namespace vortane
