// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ExplorerState.h"

#include <cmath>

namespace vortane {

namespace {

// Fixed pixel rectangles of the two planes in the window's client area.
constexpr std::uint16_t kPLeft = 50, kPRight = 450, kPBottom = 440, kPTop = 140;
constexpr std::uint16_t kZLeft = 630, kZRight = 830, kZBottom = 380, kZTop = 180;

constexpr std::int32_t kDefaultLimit = 100;
constexpr std::int32_t kDefaultMColors = 340;
constexpr std::int32_t kDefaultJColors = 270;

// Beyond this many pixels from the rectangle's origin a position is certainly outside any
// 16-bit rectangle; larger quotients are clamped here before the conversion to an integer,
// so the conversion can never overflow.
constexpr Real kFarPixels = 100000.0L;

// Rounds a pixel quotient to the nearest integer (ties to even) and adds the origin, then
// clamps into the 16-bit range. A quotient beyond kFarPixels reads as kFarPixels, which
// still lands outside the rectangle after the clamp.
std::uint16_t ToPixel(Real difference, Real step, std::uint16_t origin)
{
    Real quotient;
    if (std::fabs(difference) > kFarPixels * std::fabs(step)) {
        // Far away: the quotient could overflow for a tiny step. Only its side matters.
        const bool negative = (difference < 0) != (step < 0);
        quotient = negative ? -kFarPixels : kFarPixels;
    } else {
        quotient = difference / step;
    }
    const long pixel = std::lrint(quotient) + origin;  // default rounding: nearest, ties to even
    if (pixel < 0) {
        return 0;
    }
    if (pixel > 0xFFFF) {
        return 0xFFFF;
    }
    return static_cast<std::uint16_t>(pixel);
}

// A plane's fixed rectangle and its home region (centred on (xc, 0), square), derived.
void SetHomeView(PlaneView& view, std::uint16_t left, std::uint16_t right, std::uint16_t bottom,
                 std::uint16_t top, Real xc, Real half)
{
    view.Left = left;
    view.Right = right;
    view.Bottom = bottom;
    view.Top = top;
    view.Xc = xc;
    view.Yc = 0;
    view.HalfX = half;
    view.HalfY = half;
    DeriveView(view);
}

}  // namespace

void InitExplorerState(ExplorerState& state)
{
    state.Z0x = 0;
    state.Z0y = 0;

    SetHomeView(state.PView, kPLeft, kPRight, kPBottom, kPTop, kHomeXcDegree2, kHomeHalf);
    state.MNmax = kDefaultLimit;
    state.MColors = kDefaultMColors;

    SetHomeView(state.ZView, kZLeft, kZRight, kZBottom, kZTop, 0, kZHomeHalf);
    state.JNmax = kDefaultLimit;
    state.JColors = kDefaultJColors;

    state.Px = 0;
    state.Py = 0;
    state.MarkX = kHomeMarkXDegree2;
    state.MarkY = kHomeMarkY;
    state.RedrawP = true;
    state.RedrawZ = true;
    state.FirstStartDone = false;
}

void DeriveView(PlaneView& view)
{
    view.XMin = view.Xc - view.HalfX;
    view.XMax = view.Xc + view.HalfX;
    view.YMin = view.Yc - view.HalfY;
    view.YMax = view.Yc + view.HalfY;
    // Pixel differences as signed 32-bit integers: Top - Bottom is negative.
    const std::int32_t width = std::int32_t{view.Right} - std::int32_t{view.Left};
    const std::int32_t height = std::int32_t{view.Top} - std::int32_t{view.Bottom};
    view.StepX = PixelStep(view.HalfX, width);
    view.StepY = PixelStep(view.HalfY, height);
}

Real PixelStep(Real half, std::int32_t pixels)
{
    return (half * 2) / static_cast<Real>(pixels);
}

Real PlaneX(const PlaneView& view, std::int32_t px)
{
    const Real dx = static_cast<Real>(px - std::int32_t{view.Left});
    return dx * view.StepX + view.XMin;
}

Real PlaneY(const PlaneView& view, std::int32_t py)
{
    const Real dy = static_cast<Real>(py - std::int32_t{view.Bottom});
    return dy * view.StepY + view.YMin;
}

PlanePoint PixelToPlane(const PlaneView& view, std::int32_t px, std::int32_t py)
{
    return PlanePoint{PlaneX(view, px), PlaneY(view, py)};
}

PixelPos PlaneToPixel(const PlaneView& view, Real x, Real y)
{
    PixelPos pos;
    pos.X = ToPixel(x - view.XMin, view.StepX, view.Left);
    pos.Y = ToPixel(y - view.YMin, view.StepY, view.Bottom);
    return pos;
}

void ResetPView(ExplorerState& state, int degree)
{
    PlaneView& p = state.PView;
    if (degree > 2) {
        p.Xc = 0;
        state.MarkX = kHomeMarkXHigher;
    } else {
        p.Xc = kHomeXcDegree2;
        state.MarkX = kHomeMarkXDegree2;
    }
    p.Yc = 0;
    p.HalfX = kHomeHalf;
    p.HalfY = kHomeHalf;
    state.MarkY = kHomeMarkY;
    state.Px = 0;
    state.Py = 0;
}

bool StrictlyInside(const PlaneView& view, std::int32_t px, std::int32_t py)
{
    return std::int32_t{view.Left} < px && px < std::int32_t{view.Right} && std::int32_t{view.Top} < py &&
           py < std::int32_t{view.Bottom};
}

}  // namespace vortane
