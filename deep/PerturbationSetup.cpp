// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PerturbationSetup.h"

#include <algorithm>

namespace vortane::deep {

namespace {

// The widest ball of a reference step kept: far below the doubles' own rounding of Z.
constexpr double kReferenceRadiusCap = 0x1p-80;

BoundedComplex ToBounded(const ExactPoint& p)
{
    Arb t;
    arb_set_fmpq(t.v, p.x.v, 128);
    const DoubleWithError x = ToDouble(t.v);
    arb_set_fmpq(t.v, p.y.v, 128);
    const DoubleWithError y = ToDouble(t.v);
    return BoundedComplex{x.value, y.value, (x.error + y.error) * (1 + 0x1p-50)};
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
                 BoundedComplex& dc)
{
    ExactPoint offset;
    geometry.Offset(i, j, offset);
    if (view.plane == PlaneKind::P) {
        delta0 = BoundedComplex{};
        dc = ToBounded(offset);
    } else {
        delta0 = ToBounded(offset);
        dc = BoundedComplex{};
    }
}

}  // namespace vortane::deep
