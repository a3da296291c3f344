// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <string>

#include "ExtendedReal.h"

namespace vortane {

// The geometry of one plane: a fixed pixel rectangle of the window, the region of the
// complex plane it shows, and the bounds and steps derived from them by DeriveView.
struct PlaneView {
    std::uint16_t Left = 0;
    std::uint16_t Right = 0;
    std::uint16_t Bottom = 0;  // the larger row number
    std::uint16_t Top = 0;

    Real Xc = 0;
    Real Yc = 0;
    Real HalfX = 0;
    Real HalfY = 0;

    // Derived; only as fresh as the last DeriveView.
    Real XMin = 0;
    Real XMax = 0;
    Real YMin = 0;
    Real YMax = 0;
    Real StepX = 0;  // plane units per column, positive
    Real StepY = 0;  // plane units per row, negative (rows grow downward)
};

// Everything the explorer knows between two events. One instance for the whole run.
struct ExplorerState {
    PlaneView PView;
    PlaneView ZView;

    // The degree control starts at 2, and so does the degree: a Z-plane press before the
    // first Start then draws the degree-2 Julia set of the home view.
    std::uint8_t Degree = 2;

    std::int32_t MNmax = 0;
    std::int32_t JNmax = 0;
    std::int32_t MColors = 0;
    std::int32_t JColors = 0;

    std::uint8_t ChanR = 0;
    std::uint8_t ChanG = 0;
    std::uint8_t ChanB = 0;

    Real Z0x = 0;
    Real Z0y = 0;

    Real Px = 0;
    Real Py = 0;
    std::uint16_t MarkX = 0;
    std::uint16_t MarkY = 0;

    bool FirstStartDone = false;
    bool Started = false;
    bool RedrawP = false;
    bool RedrawZ = false;

    std::string SaveFileName;
};

struct PixelPos {
    std::uint16_t X = 0;
    std::uint16_t Y = 0;
};

struct PlanePoint {
    Real X = 0;
    Real Y = 0;
};

// Home view of the P plane for degree 2 and for degrees 3 to 6.
inline constexpr Real kHomeXcDegree2 = -0.75L;
inline constexpr Real kHomeHalf = 1.5L;
// The Z plane's home half-width.
inline constexpr Real kZHomeHalf = 2.0L;
inline constexpr std::uint16_t kHomeMarkXDegree2 = 350;
inline constexpr std::uint16_t kHomeMarkXHigher = 250;
inline constexpr std::uint16_t kHomeMarkY = 290;

// Sets every default of the explorer state; leaves Degree, the channel switches,
// Started and SaveFileName as they are.
void InitExplorerState(ExplorerState& state);

// Recomputes XMin, XMax, YMin, YMax, StepX and StepY from the centre and half-extents.
void DeriveView(PlaneView& view);

// The plane units per pixel for a half-extent over a signed pixel difference, exactly as
// DeriveView forms StepX and StepY: (half * 2) / pixels.
Real PixelStep(Real half, std::int32_t pixels);

// The plane point shown at a pixel: x = (px - Left) * StepX + XMin, y = (py - Bottom) * StepY + YMin,
// each product rounded before the sum.
PlanePoint PixelToPlane(const PlaneView& view, std::int32_t px, std::int32_t py);

// The two halves of PixelToPlane: the real part shown in a column, the imaginary part shown
// in a row. A scan computes x once per column and y once per pixel with these.
Real PlaneX(const PlaneView& view, std::int32_t px);
Real PlaneY(const PlaneView& view, std::int32_t py);

// The pixel nearest to a plane point (ties to even). A point far outside the view gives a
// position outside the rectangle, clamped into the 16-bit range: it is never wrapped, and
// no floating-point exception is raised for any finite input.
PixelPos PlaneToPixel(const PlaneView& view, Real x, Real y);

// The home view of the P plane for a degree: centre, half-extents, Julia parameter (0, 0)
// and its marker. Does not derive the view.
void ResetPView(ExplorerState& state, int degree);

// True when the pixel lies strictly inside the view's rectangle (borders excluded).
bool StrictlyInside(const PlaneView& view, std::int32_t px, std::int32_t py);

}  // namespace vortane
