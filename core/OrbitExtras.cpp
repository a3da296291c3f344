// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "OrbitExtras.h"

#include <cstddef>

namespace vortane {

namespace {

template <int N>
void ColumnExtrasOf(PlaneKind plane, Real colX, std::span<const Real> rowY, Real startX, Real startY, Real cx, Real cy,
                    std::span<const std::int32_t> counts, std::int32_t limit, ExtrasKind kind, std::span<OrbitExtras> out)
{
    for (std::size_t k = 0; k < counts.size(); ++k) {
        out[k] = plane == PlaneKind::P ? ReplayOrbit<N>(startX, startY, colX, rowY[k], counts[k], limit, kind, true)
                                       : ReplayOrbit<N>(colX, rowY[k], cx, cy, counts[k], limit, kind, false);
    }
}

}  // namespace

OrbitExtras PixelExtras(int degree, PlaneKind plane, Real px, Real py, Real startX, Real startY, Real cx, Real cy,
                        std::int32_t count, std::int32_t limit, ExtrasKind kind)
{
    OrbitExtras e;
    ColumnExtras(degree, plane, px, std::span<const Real>(&py, 1), startX, startY, cx, cy,
                 std::span<const std::int32_t>(&count, 1), limit, kind, std::span<OrbitExtras>(&e, 1));
    return e;
}

void ColumnExtras(int degree, PlaneKind plane, Real colX, std::span<const Real> rowY, Real startX, Real startY,
                  Real cx, Real cy, std::span<const std::int32_t> counts, std::int32_t limit, ExtrasKind kind,
                  std::span<OrbitExtras> out)
{
    switch (ClampDegree(degree)) {
    case 2: ColumnExtrasOf<2>(plane, colX, rowY, startX, startY, cx, cy, counts, limit, kind, out); break;
    case 3: ColumnExtrasOf<3>(plane, colX, rowY, startX, startY, cx, cy, counts, limit, kind, out); break;
    case 4: ColumnExtrasOf<4>(plane, colX, rowY, startX, startY, cx, cy, counts, limit, kind, out); break;
    case 5: ColumnExtrasOf<5>(plane, colX, rowY, startX, startY, cx, cy, counts, limit, kind, out); break;
    default: ColumnExtrasOf<6>(plane, colX, rowY, startX, startY, cx, cy, counts, limit, kind, out); break;
    }
}

}  // namespace vortane
