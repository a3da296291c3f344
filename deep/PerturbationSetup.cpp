// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PerturbationSetup.h"

#include <algorithm>
#include <cmath>

namespace vortane::deep {

namespace {

// The widest ball of a reference step kept: far below the doubles' own rounding of Z.
constexpr double kReferenceRadiusCap = 0x1p-80;

constexpr double kU = 0x1p-53;
constexpr double kSlack = 1 + 0x1p-40;

double Modulus(double x, double y)
{
    return (std::fabs(x) + std::fabs(y)) * (1 + 2 * kU);
}

// A close upper bound of |x + i y| for the escape check (never below it).
double CloseModulus(double x, double y)
{
    return std::sqrt(x * x + y * y) * (1 + 4 * kU) + 0x1p-1000;
}

}  // namespace

long ReferenceBits(const ExactGeometry& geometry)
{
    return 2 * std::max(0L, -geometry.StepLog2()) + 128;
}

ReferenceOrbit ViewReference(const DeepView& view, const ExactGeometry& geometry, const std::atomic<bool>* stop)
{
    ExactPoint z0, c;
    geometry.Orbit(geometry.RefColumn(), geometry.RefRow(), z0, c);
    return ComputeReference(view.degree, z0, c, view.limit, ReferenceBits(geometry), kReferenceRadiusCap, stop);
}

void PixelDeltas(const DeepView& view, const ExactGeometry& geometry, int i, int j, BoundedComplex& delta0,
                 BoundedComplex& dc, const DeepFaults& faults)
{
    const double round = faults.dropRounding ? 0 : kU;
    // The offset is (i - refI) stepX + (refJ - j) stepY i: each part a small integer k (exact
    // in a double) times the double step, off by |k| times the step's error and by the
    // product's rounding.
    const double kx = static_cast<double>(i - geometry.RefColumn());
    const double ky = static_cast<double>(geometry.RefRow() - j);
    BoundedComplex offset;
    offset.re = kx * geometry.StepX();
    offset.im = ky * geometry.StepY();
    offset.error = (std::fabs(kx) * geometry.StepXError() + std::fabs(ky) * geometry.StepYError() +
                    round * (std::fabs(offset.re) + std::fabs(offset.im)) + 0x1p-1073) *
                   kSlack;
    if (view.plane == PlaneKind::P) {
        delta0 = BoundedComplex{};
        dc = offset;
    } else {
        delta0 = offset;
        dc = BoundedComplex{};
    }
}

SeriesSkip ViewSkip(const DeepView& view, const ExactGeometry& geometry, const ReferenceOrbit& ref,
                    const DeepFaults& faults)
{
    const double remainderScale = faults.remainderScale;
    const double round = faults.dropRounding ? 0 : 4 * kU;
    SeriesSkip best;
    if (ref.steps.size() < 2) {
        return best;
    }
    // The largest offset: the corner farthest from the reference pixel.
    const int far_i = geometry.RefColumn() > view.width - 1 - geometry.RefColumn() ? 0 : view.width - 1;
    const int far_j = geometry.RefRow() > view.height - 1 - geometry.RefRow() ? 0 : view.height - 1;
    ExactPoint corner;
    geometry.Offset(far_i, far_j, corner);
    Arb t;
    arb_set_fmpq(t.v, corner.x.v, 128);
    double sMax = UpperBound(t.v);
    arb_set_fmpq(t.v, corner.y.v, 128);
    sMax = (sMax + UpperBound(t.v)) * kSlack;
    // No pixel's non-zero offset is below 2^StepLog2; the remainder must stay below that times
    // |K| by the doubles' own precision, so that it costs no pixel its decision.
    const double sMin = std::ldexp(1.0, static_cast<int>(std::max(geometry.StepLog2(), -1015L)));
    const bool p = view.plane == PlaneKind::P;
    const int d = view.degree;
    const std::int32_t last = std::min<std::int32_t>(static_cast<std::int32_t>(ref.steps.size()) - 1, view.limit);
    double kr = p ? 0 : 1;
    double ki = 0;
    double ke = 0;
    double rem = 0;
    for (std::int32_t n = 0; n <= last; ++n) {
        const RefStep& s = ref.steps[static_cast<std::size_t>(n)];
        const double kMag = Modulus(kr, ki) + ke;
        const double reach = (kMag * sMax + rem) * kSlack;  // >= |delta_n| for every pixel
        // Step n's escape test cannot succeed for any pixel: |z_n| <= |Z_n| + rho + |delta_n| < 2.
        if (!((CloseModulus(s.zr, s.zi) + s.rho + reach) * kSlack < 2)) {
            break;
        }
        if (n > 0 && !(rem <= 0x1p-52 * Modulus(kr, ki) * sMin) && remainderScale == 1.0) {
            break;
        }
        if (n > 0) {
            best = SeriesSkip{n, kr, ki, ke, rem};
        }
        if (n == last) {
            break;
        }
        // a_1 = d Z^(d-1) (the coefficient of the linear term; a_d = 1 for degree d).
        const double a1r = s.ar[1];
        const double a1i = s.ai[1];
        const double a1m = s.am[1];
        const double a1e = s.ae[1];
        // The remainder: |a_1| R + sum_{j>=2} |a_j| reach^j.
        double nonlinear = 0;
        double power = reach;
        for (int j = 2; j <= d; ++j) {
            power *= reach;
            const double aj = j == d ? 1 : s.am[j] + s.ae[j];
            nonlinear += aj * power;
        }
        rem = ((a1m + a1e) * rem + nonlinear) * kSlack * remainderScale + 0x1p-1070;
        // K' = a_1 K (+ 1), and its error.
        const double nr = a1r * kr - a1i * ki + (p ? 1 : 0);
        const double ni = a1r * ki + a1i * kr;
        ke = (a1e * (Modulus(kr, ki) + ke) + a1m * ke + round * (a1m * Modulus(kr, ki) + 1) + 0x1p-1060) * kSlack;
        kr = nr;
        ki = ni;
    }
    return best;
}

BoundedComplex SkippedDelta(const SeriesSkip& skip, const DeepView& view, const BoundedComplex& delta0,
                            const BoundedComplex& dc, const DeepFaults& faults)
{
    const double round = faults.dropRounding ? 0 : 3 * kU;
    const BoundedComplex& s = view.plane == PlaneKind::P ? dc : delta0;
    BoundedComplex out;
    out.re = skip.kr * s.re - skip.ki * s.im;
    out.im = skip.kr * s.im + skip.ki * s.re;
    const double sMag = Modulus(s.re, s.im);
    const double kMag = Modulus(skip.kr, skip.ki);
    out.error = (skip.remainder + skip.kError * (sMag + s.error) + kMag * s.error + round * kMag * sMag + 0x1p-1072) *
                kSlack;
    return out;
}

}  // namespace vortane::deep
