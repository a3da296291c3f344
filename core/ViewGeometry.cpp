// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ViewGeometry.h"

#include <cfloat>
#include <cmath>

namespace vortane {

bool GivesNormalPixelSteps(Real half, std::int32_t pixels)
{
    return std::isnormal(PixelStep(half, pixels));
}

Real SmallestHalfExtent(std::int32_t pixels)
{
    // (LDBL_MIN * pixels) / 2 is exact (a normal number times a small integer, halved), and
    // its step (half * 2) / pixels is LDBL_MIN exactly, the smallest normal number.
    return (LDBL_MIN * static_cast<Real>(pixels)) / 2;
}

Real SquareHalfY(Real half, std::int32_t spanX, std::int32_t spanY)
{
    return (half * static_cast<Real>(spanY)) / static_cast<Real>(spanX);
}

void SizePlaneView(PlaneView& view, int width, int height)
{
    if (view.Left + width - 1 > 0xFFFF || view.Top + height - 1 > 0xFFFF) {
        view.Left = 0;
        view.Top = 0;
    }
    view.Right = static_cast<std::uint16_t>(view.Left + width - 1);
    view.Bottom = static_cast<std::uint16_t>(view.Top + height - 1);
}

}  // namespace vortane
