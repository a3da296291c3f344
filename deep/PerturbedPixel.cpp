// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PerturbedPixel.h"

#include <algorithm>
#include <cmath>

#include "EscapeLoop.h"

namespace vortane::deep {

namespace {

// The unit roundoff of doubles (round to nearest).
constexpr double kU = 0x1p-53;
// u / (1 - u), rounded up: the error of one rounded sum relative to the sum as rounded.
constexpr double kSumRound = kU * (1 + 0x1p-40);
// The bound's own arithmetic (non-negative sums and products, a few dozen a step) rounds
// each result down by at most a relative u; this factor and the absolute floor (for the
// bound's own underflow) make every stored bound at least the true one.
constexpr double kBoundSlack = 1 + 0x1p-40;
constexpr double kBoundFloor = 0x1p-1060;
// The absolute error of a complex product's parts through underflow: 2 products a part,
// each off by at most 2^-1075 beyond its relative error, so at most 2^-1072 in modulus.
constexpr double kUnderflow = 0x1p-1072;

template <int D, bool Traced>
PerturbedCount Run(const ReferenceOrbit& ref, std::int32_t first, const BoundedComplex& delta0, const BoundedComplex& dc,
                   std::int32_t limit, const std::atomic<bool>* stop, const DeepFaults& faults,
                   PerturbedTrace* trace)
{
    // Horner's rule with d complex products (each off by at most sqrt(2) * gamma_2 relative)
    // and d - 1 complex sums (u relative) is off by at most
    // ((1 + 2.83u)^d (1 + u)^d - 1) sum |a_j| |w|^j <= 4 d u sum |a_j| |w|^j for d <= 6.
    const double horner = faults.dropRounding ? 0 : 4.0 * D * kU;
    const double sumRound = faults.dropRounding ? 0 : kSumRound;
    // |w| from its parts: two squares, a sum and a root, each rounded: within 4u of it.
    const double magRound = faults.dropRounding ? 0 : 4 * kU;
    const double refWeight = faults.dropReferenceError ? 0 : 1;
    const RefStep* steps = ref.steps.data();
    const std::int32_t last = static_cast<std::int32_t>(ref.steps.size()) - 1;

    PerturbedCount out;
    double dr = delta0.re;
    double di = delta0.im;
    double e = delta0.error;
    std::int32_t m = first;
    for (std::int32_t n = first;; ++n) {
        if (n >= limit) {
            out.count = limit;
            return out;
        }
        const RefStep& s = steps[m];
        if constexpr (Traced) {
            trace->push_back(PerturbedTraceStep{n, m, dr, di, e});
        }
        // The escape test of z_n = Z_m + delta.
        const double wr = s.zr + dr;
        const double wi = s.zi + di;
        const double r = e + s.rho * refWeight + sumRound * (std::fabs(wr) + std::fabs(wi));
        const double mag = std::sqrt(wr * wr + wi * wi);
        const double lo = (mag * (1 - magRound) - r) * (1 - 2 * magRound);
        const double hi = (mag * (1 + magRound) + r) * (1 + 2 * magRound) + 0x1p-1000;
        if (lo >= 2) {
            out.count = n;
            return out;
        }
        if (!(hi < 2)) {
            out.outcome = PixelOutcome::Undecided;
            out.count = n;
            return out;
        }
        // hi >= |Z_m + w| for every w within e of delta: the reach of the step's derivative.
        double reach = hi;
        // Rebase: z - Z_0 = (Z_m - Z_0) + delta becomes delta against Z_0, when that is
        // shorter or the reference ends. Z_m - Z_0 comes from the reference's balls, so no
        // rounding of z itself enters.
        const double tr = s.dr + dr;
        const double ti = s.di + di;
        if (m == last || (m > 0 && tr * tr + ti * ti < dr * dr + di * di)) {
            if (last == 0) {
                out.outcome = PixelOutcome::Undecided;
                out.count = n;
                return out;
            }
            if (!faults.staleReferenceAfterRebase) {
                dr = tr;
                di = ti;
                e = (e + s.de * refWeight + sumRound * (std::fabs(tr) + std::fabs(ti))) * kBoundSlack;
                reach = hi + 2 * e;
            }
            m = 0;
            ++out.rebases;
        }
        const RefStep& t = steps[m];
        // h = sum_{j>=1} a_j delta^(j-1) by Horner's rule, then f = delta * h.
        double hr = 1;
        double hi2 = 0;
        for (int j = D - 1; j >= 1; --j) {
            const double pr = dr * hr - di * hi2;
            const double pi = dr * hi2 + di * hr;
            hr = t.ar[j] + pr;
            hi2 = t.ai[j] + pi;
        }
        const double fr = dr * hr - di * hi2;
        const double fi = dr * hi2 + di * hr;
        const double nr = fr + dc.re;
        const double ni = fi + dc.im;
        // The bound, with f(w) = (Z + w)^d - Z^d for the exact Z and its double-coefficient
        // form g(w) = sum_j a'_j w^j:
        //   |f(delta) - f(delta')| <= E d sup|Z + w|^(d-1) over |w - delta'| <= E, and
        //   sup|Z + w| <= reach (hi above, or hi + 2E after a rebase);
        //   |f(delta') - g(delta')| <= sum_j ae_j a^j, a >= |delta'|;
        //   |g(delta') - computed| <= 4 d u sum_j |a'_j| a^j plus the underflow term;
        // then dc's own error and the rounding of the final sum.
        const double a = std::fabs(dr) + std::fabs(di);
        double powA[D + 1];
        powA[0] = 1;
        for (int j = 1; j <= D; ++j) {
            powA[j] = powA[j - 1] * a;
        }
        double coefErr = 0;     // sum_j ae_j a^j: the coefficients' errors
        double size = powA[D];  // sum_j |a'_j| a^j: what the roundings are relative to
        for (int j = 1; j < D; ++j) {
            coefErr += t.ae[j] * powA[j];
            size += t.am[j] * powA[j];
        }
        double slope = D;  // d reach^(d-1)
        for (int j = 1; j < D; ++j) {
            slope *= reach;
        }
        const double underflow = 2.0 * D * kUnderflow * std::max(1.0, powA[D]);
        e = (coefErr * refWeight + e * slope + horner * size + underflow + dc.error +
             sumRound * (std::fabs(nr) + std::fabs(ni))) *
                kBoundSlack * faults.boundScale +
            kBoundFloor;
        dr = nr;
        di = ni;
        ++m;
        ++out.steps;
        if ((out.steps & (kStopCheckSteps - 1)) == 0 && stop != nullptr && stop->load(std::memory_order_relaxed)) {
            out.outcome = PixelOutcome::Stopped;
            return out;
        }
    }
}

}  // namespace

PerturbedCount PerturbedEscapeCount(const ReferenceOrbit& ref, int degree, std::int32_t first,
                                    const BoundedComplex& delta0, const BoundedComplex& dc, std::int32_t limit,
                                    const std::atomic<bool>* stop, const DeepFaults& faults,
                                    PerturbedTrace* trace)
{
    if (ref.steps.empty() || first >= static_cast<std::int32_t>(ref.steps.size())) {
        return PerturbedCount{PixelOutcome::Undecided, 0, 0, 0};
    }
    if (trace != nullptr) {
        switch (degree) {
        case 2: return Run<2, true>(ref, first, delta0, dc, limit, stop, faults, trace);
        case 3: return Run<3, true>(ref, first, delta0, dc, limit, stop, faults, trace);
        case 4: return Run<4, true>(ref, first, delta0, dc, limit, stop, faults, trace);
        case 5: return Run<5, true>(ref, first, delta0, dc, limit, stop, faults, trace);
        default: return Run<6, true>(ref, first, delta0, dc, limit, stop, faults, trace);
        }
    }
    switch (degree) {
    case 2: return Run<2, false>(ref, first, delta0, dc, limit, stop, faults, trace);
    case 3: return Run<3, false>(ref, first, delta0, dc, limit, stop, faults, trace);
    case 4: return Run<4, false>(ref, first, delta0, dc, limit, stop, faults, trace);
    case 5: return Run<5, false>(ref, first, delta0, dc, limit, stop, faults, trace);
    default: return Run<6, false>(ref, first, delta0, dc, limit, stop, faults, trace);
    }
}

}  // namespace vortane::deep
