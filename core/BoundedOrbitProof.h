// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include <fpu_control.h>

#include "ExtendedReal.h"
#include "PowerMap.h"

namespace vortane {

// A proof that a computed orbit never escapes, found long before its 80-bit states repeat.
//
// G is the computed step: w -> (PowerRe<N>(w) + cx, PowerIm<N>(w) + cy) in the escape loop's
// own operations and the caller's x87 rounding. z_0 .. z_p are p + 1 consecutive states of the
// orbit, each z_{k+1} = G(z_k) as the loop computed it. The proof builds discs D_k = D(z_k, r_k)
// with r_0 given and, for k = 0 .. p-1,
//
//   (a) every point of D_k lies within 1.9999 of 0, and
//   (b) G maps every state (pair of extended reals) in D_k into D_{k+1},
//
// and then checks (c) D_p lies inside D_0. Then a state in D_0 has its next p states in
// D_1 .. D_p, the p-th back in D_0, and by induction every later state in some D_k: each passes
// the bailout test (by (a), x*x + y*y <= 3.9996 exactly, and the computed sum is at most that
// times (1 + u)^2, below 4), so the orbit never escapes and its count is the limit. The
// current state z_0 is the centre of D_0.
//
// Rounding model. The caller's x87 precision has b = 64 or 53 bits (24 bits: no proofs). In
// every rounding mode an operation's result differs from its exact value by less than
// u = 2^(1-b) times that value, or, in the subnormal range (x87 keeps gradual underflow),
// by less than 2^-16430 in absolute terms. Everything below, the orbit and the bounds, runs in
// the caller's own rounding: the proof never changes the control word.
//
// (b) For w in D_k, write F for the exact map z^N + c:
//   |G(w) - G(z_k)| <= |F(w) - F(z_k)| + |G(w) - F(w)| + |G(z_k) - F(z_k)|.
//   - |w^N - z_k^N| <= sum_{j=1..N} C(N,j) |z_k|^(N-j) r_k^j  (binomial expansion of
//     (z_k + h)^N with |h| <= r_k): a disc maps into a disc, so nothing is lost to axes.
//   - Each of PowerRe and PowerIm, plus c, is a sum of the binomial terms and c; every term
//     passes through at most 10 roundings (degree 6: six products, three additions or
//     subtractions, + c), so its computed value is the exact sum with each term scaled by at
//     most (1 + u)^10 (gamma_10 <= 16u in relative terms) plus the subnormal errors, each
//     below 2^-16430 and multiplied by at most 2^5 through later factors: under 2^-16400 per
//     component. The terms' moduli add up to at most (|x| + |y|)^N, and
//     |x| + |y| <= A = |x_k| + |y_k| + 2 r_k on D_k. So each component of G(w) - F(w) is
//     below 16u (A^N + |c_component|) + 2^-16400.
//   Hence r_{k+1} = V + 2 * (16u (2 A^N + |cx| + |cy|) + 2 * 2^-16400) bounds |G(w) - z_{k+1}|.
//
// Bounds computed in the caller's rounding. The bounds (|z_k|, V, A^N, the distance of z_p from
// z_0) are formulas of + , * and sqrt on non-negative values, each with at most 64 operations,
// and differences of two states, whose computed modulus is at least the exact one times
// (1 - u) less the subnormal error. So a computed bound is at least the exact value times
// (1 - u)^64 >= 1 - 2^-45 less 2^-16400; Inflate multiplies by 1 + 2^-40 and adds 2^-16000
// (its own roundings keep it above v (1 + 2^-42)), which covers both: every bound used in
// (a), (b) and (c) is an upper bound of the exact quantity.

namespace proof_detail {

// u of the caller's precision (see above), or 0 where no proof is made.
inline Real RoundingUnit()
{
    fpu_control_t cw = 0;
    _FPU_GETCW(cw);
    switch (cw & _FPU_EXTENDED) {
    case _FPU_EXTENDED: return 0x1p-63L;
    case _FPU_DOUBLE: return 0x1p-52L;
    default: return 0;
    }
}

// An upper bound of the exact value of a bound computed in at most 64 rounded operations.
inline Real Inflate(Real v)
{
    return (v + v * 0x1p-40L) + 0x1p-16000L;
}

// The largest modulus of a point of a disc whose bailout test certainly passes.
inline constexpr Real kSafeModulus = 1.9999L;

// Subnormal error of one component of one computed step (see above).
inline constexpr Real kStepUnderflow = 0x1p-16400L;

// C(N, j) for j = 0 .. N, exact small integers.
template <int N>
constexpr std::array<int, N + 1> MakeBinomials()
{
    std::array<int, N + 1> b{};
    b[0] = 1;
    for (int j = 1; j <= N; ++j) {
        b[j] = b[j - 1] * (N - j + 1) / j;
    }
    return b;
}

template <int N>
inline constexpr std::array<int, N + 1> kBinomial = MakeBinomials<N>();

// A quick estimate, without any rounding terms, whether discs from radius r0 around states of
// moduli modulus[0 .. p) can close up at distance d: the disc radii grow at least by the
// derivative's modulus at each step (the first term of V), so once a radius times the rest of
// that product exceeds r0 - d, the proof is out of reach.
template <int N>
inline bool LooksProvable(const double* modulus, const double* suffix, int p, double d, double r0)
{
    double r = r0;
    for (int k = 0; k < p; ++k) {
        double v = 0;
        double mPow = 1;
        for (int j = N; j >= 1; --j) {
            v = (v + kBinomial<N>[j] * mPow) * r;
            mPow = mPow * modulus[k];
        }
        r = v;
        if (r + modulus[k] > 2 || r * suffix[k + 1] > r0 - d) {
            return false;
        }
    }
    return true;
}

}  // namespace proof_detail

// The radius of the disc D(G(centre), result) into which G maps every state of
// D(centre, r), or a negative value when the disc reaches beyond kSafeModulus (condition (a)
// fails). u is the rounding unit of the caller's precision.
template <int N>
inline Real DiscStepRadius(Real x, Real y, Real r, Real cx, Real cy, Real u)
{
    using namespace proof_detail;
    const Real m = Inflate(std::sqrt(x * x + y * y));  // >= |z_k|
    if (!(Inflate(m + r) <= kSafeModulus)) {
        return -1;
    }
    // V = sum_{j=1..N} C(N,j) m^(N-j) r^j, by Horner in r.
    Real v = 0;
    Real mPow = 1;  // m^(N-j) for the j of the term being added, from j = N down to 1
    for (int j = N; j >= 1; --j) {
        v = (v + kBinomial<N>[j] * mPow) * r;
        mPow = mPow * m;
    }
    const Real a = (std::fabs(x) + std::fabs(y)) + 2 * r;
    Real aPow = a;
    for (int j = 2; j <= N; ++j) {
        aPow = aPow * a;
    }
    // Bounds |G(w) - F(w)| (both components) for every w in the disc, the centre included.
    const Real rounding = 16 * u * ((2 * aPow + std::fabs(cx)) + std::fabs(cy)) + 2 * kStepUnderflow;
    return Inflate(v + 2 * rounding);
}

// True when the states z_0 .. z_p (xs[k], ys[k]; each the computed step of the one before,
// with parameter (cx, cy)) prove with discs starting at radius r0 that the orbit through z_0
// never escapes. False whenever any condition is not met; false also under 24-bit precision.
// If `radii` is given, it receives r_0 .. r_p (up to where the proof stopped).
template <int N>
inline bool ProveNeverEscapes(const Real* xs, const Real* ys, int p, Real cx, Real cy, Real r0,
                              Real* radii = nullptr)
{
    using namespace proof_detail;
    const Real u = RoundingUnit();
    if (!(u > 0) || p < 1 || !(r0 >= 0)) {
        return false;
    }
    Real r = r0;
    if (radii) {
        radii[0] = r;
    }
    for (int k = 0; k < p; ++k) {
        r = DiscStepRadius<N>(xs[k], ys[k], r, cx, cy, u);
        if (!(r >= 0)) {
            return false;  // (a) fails
        }
        if (radii) {
            radii[k + 1] = r;
        }
    }
    // (c): |z_p - z_0| + r_p <= r_0.
    const Real dx = xs[p] - xs[0];
    const Real dy = ys[p] - ys[0];
    const Real distance = Inflate(std::sqrt(dx * dx + dy * dy));
    return Inflate(distance + r) <= r0;
}

// What a probe of an orbit found.
enum class ProbeEnd {
    Escaped,  // the orbit failed its bailout test after `steps` steps: that is its count
    Bounded,  // the orbit never escapes (proved, or the limit was reached): the count is the limit
    Open,     // no proof: continue the orbit from (x, y) after `steps` steps
              // (Escaped: (x, y) is the state that failed its bailout test)
};

struct ProbeResult {
    ProbeEnd end = ProbeEnd::Open;
    std::int32_t steps = 0;
    std::int32_t reached = 0;  // the steps the orbit has really taken (less than `steps` after a proof)
    Real x = 0;
    Real y = 0;
    // For an open probe: the period of the orbit's closest return over the probe's steps, the
    // return distance and the derivative's modulus along that period (double-precision
    // estimates, for choosing what else to try; 0, inf, inf when not measured).
    int period = 0;
    double returnDistance = INFINITY;
    double contraction = INFINITY;
};

// Steps an orbit taken by a probe: enough for the periods that make up nearly all of the
// interior of the planes (1 to a few dozen), few enough that a failed attempt costs little.
// Most proofs need only a short period; a first attempt after kShortProbeSteps saves the rest.
inline constexpr int kProbeSteps = 64;
inline constexpr int kShortProbeSteps = 16;

// Looks for a proof that the orbit through z_0 never escapes, from its states z_0 .. z_taken.
// The period p is the step of the closest return to z_0; the first disc's radius comes from
// that distance d and the modulus L of the derivative of z^N along those p states (the cycle's
// multiplier as far as the orbit is near it): r_0 = 2 d / (1 - L), the radius a disc needs
// when the orbit contracts by L per period, then four times as much.
// If `hint` is given, it receives the period, the return distance and the modulus L.
template <int N>
inline bool FindProof(const Real* xs, const Real* ys, int taken, Real cx, Real cy, ProbeResult* hint = nullptr)
{
    // The heuristics below only choose what to prove; they need no care about rounding and
    // run in double precision, which is much cheaper than the extended format.
    int period = 1;
    double closest = INFINITY;
    for (int k = 1; k <= taken; ++k) {
        const double dx = static_cast<double>(xs[k] - xs[0]);
        const double dy = static_cast<double>(ys[k] - ys[0]);
        const double d2 = dx * dx + dy * dy;
        if (d2 < closest) {
            closest = d2;
            period = k;
        }
    }
    double modulus[kProbeSteps];
    double suffix[kProbeSteps + 1];  // suffix[k]: product of the derivative's moduli from state k on
    suffix[period] = 1;
    for (int k = period - 1; k >= 0; --k) {
        modulus[k] = std::sqrt(static_cast<double>(xs[k] * xs[k] + ys[k] * ys[k]));
        double derivative = N;
        for (int j = 1; j < N; ++j) {
            derivative *= modulus[k];
        }
        suffix[k] = suffix[k + 1] * derivative;
    }
    const double contraction = suffix[0];
    if (hint) {
        hint->period = period;
        hint->returnDistance = std::sqrt(closest);
        hint->contraction = contraction;
    }
    if (!(contraction < 0.999)) {
        return false;
    }
    const double distance = std::sqrt(closest);
    const double r0 = std::fmax(2 * distance / (1 - contraction), 0x1p-50);
    for (const double scale : {1.0, 4.0}) {
        if (proof_detail::LooksProvable<N>(modulus, suffix, period, distance, r0 * scale) &&
            ProveNeverEscapes<N>(xs, ys, period, cx, cy, static_cast<Real>(r0 * scale))) {
            return true;
        }
    }
    return false;
}

// Takes up to kProbeSteps real steps of the orbit from (x, y) after `steps` steps, exactly as
// the escape loop does (limit test, bailout test, step), keeping the states, and looks for a
// proof that the orbit through the first of them never escapes: after kShortProbeSteps and
// again after kProbeSteps.
template <int N>
inline ProbeResult ProbeOrbit(Real x, Real y, Real cx, Real cy, std::int32_t steps, std::int32_t limit)
{
    Real xs[kProbeSteps + 1];
    Real ys[kProbeSteps + 1];
    xs[0] = x;
    ys[0] = y;
    int taken = 0;
    ProbeResult result;
    while (taken < kProbeSteps) {
        if (steps >= limit) {
            result.end = ProbeEnd::Bounded;
            result.steps = limit;
            result.reached = limit;
            return result;
        }
        if (!(x * x + y * y < 4)) {
            result.end = ProbeEnd::Escaped;
            result.steps = steps;
            result.reached = steps;
            result.x = x;  // the state that failed the test
            result.y = y;
            return result;
        }
        const Real t = PowerRe<N>(x, y) + cx;
        y = PowerIm<N>(x, y) + cy;
        x = t;
        ++steps;
        ++taken;
        xs[taken] = x;
        ys[taken] = y;
        if ((taken == kShortProbeSteps || taken == kProbeSteps) &&
            FindProof<N>(xs, ys, taken, cx, cy, taken == kProbeSteps ? &result : nullptr)) {
            result.end = ProbeEnd::Bounded;
            result.steps = limit;
            result.reached = steps;
            return result;
        }
    }
    result.steps = steps;
    result.reached = steps;
    result.x = x;
    result.y = y;
    return result;
}

}  // namespace vortane
