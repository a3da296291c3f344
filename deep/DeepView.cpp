// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "DeepView.h"

#include <cmath>

#include "DecimalText.h"
#include "ExplorerState.h"
#include "ViewGeometry.h"

namespace vortane::deep {

std::optional<std::string> DeepViewError(const DeepView& view)
{
    // The degree range and side limits mirror DeepView.h, so a caller gets the reason before any
    // exact arithmetic starts.
    if (view.degree < 2 || view.degree > 6) {
        return "the degree must be 2 to 6";
    }
    if (view.width < 2 || view.height < 2 || view.width > kMaxDeepSide || view.height > kMaxDeepSide) {
        return "each side must be 2 to " + std::to_string(kMaxDeepSide) + " pixels";
    }
    if (!view.halfX.IsPositive() || !view.halfY.IsPositive()) {
        return "the half-extents must be positive";
    }
    if (view.limit < 0) {
        return "the iteration limit must not be negative";
    }
    return std::nullopt;
}

bool X87ResolvesView(const DeepView& view)
{
    // A view the exact engine refuses is never reported as resolvable.
    if (DeepViewError(view)) {
        return false;
    }
    // Each exact decimal is re-read from its own text into the extended Real, the form the 80-bit
    // engines use.
    const auto xc = ParseDecimal(view.centreX.Text());
    const auto yc = ParseDecimal(view.centreY.Text());
    const auto hx = ParseDecimal(view.halfX.Text());
    const auto hy = ParseDecimal(view.halfY.Text());
    // Only the fixed value of the plane's orbit has to parse; the other pair is unused there.
    const DeepDecimal& ax = view.plane == PlaneKind::P ? view.startX : view.paramX;
    const DeepDecimal& ay = view.plane == PlaneKind::P ? view.startY : view.paramY;
    if (!xc || !yc || !hx || !hy || !ParseDecimal(ax.Text()) || !ParseDecimal(ay.Text())) {
        return false;
    }
    for (const Real v : {*xc, *yc, *hx, *hy}) {
        // Written as !(|v| <= bound) so that a NaN fails the test as well.
        if (!(std::fabs(v) <= kMaxPlaneMagnitude)) {
            return false;
        }
    }
    // PlaneView holds its edges as 16-bit values, so a side of more than 65536 pixels cannot be
    // placed there.
    if (view.width - 1 > 0xFFFF || view.height - 1 > 0xFFFF) {
        return false;
    }
    PlaneView pv;
    pv.Left = 0;
    pv.Top = 0;
    pv.Right = static_cast<std::uint16_t>(view.width - 1);
    pv.Bottom = static_cast<std::uint16_t>(view.height - 1);
    pv.Xc = *xc;
    pv.Yc = *yc;
    pv.HalfX = *hx;
    pv.HalfY = *hy;
    DeriveView(pv);
    // The row span is negative because row numbers grow downward while y grows upward.
    if (!GivesNormalPixelSteps(pv.HalfX, view.width - 1) || !GivesNormalPixelSteps(pv.HalfY, -(view.height - 1))) {
        return false;
    }
    for (int i = 1; i < view.width; ++i) {
        // Adjacent columns that round to the same extended x, or fall out of order, mean the grid
        // is not resolved.
        if (!(PlaneX(pv, i - 1) < PlaneX(pv, i))) {
            return false;
        }
    }
    // Rows from the bottom (the largest row number) up: y grows.
    for (int j = view.height - 1; j > 0; --j) {
        if (!(PlaneY(pv, j) < PlaneY(pv, j - 1))) {
            return false;
        }
    }
    return true;
}

}  // namespace vortane::deep
