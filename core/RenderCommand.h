// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Colouring.h"
#include "ExplorerState.h"
#include "ExtendedReal.h"

namespace vortane {

// The shortest decimal text that reads back through strtold (in any locale's "C" form: '.'
// as the point) as exactly this extended value: at most 21 significant digits, fewer where
// fewer suffice, e.g. "-0.75", "1e-11", "0.10000000000000000001".
std::string ExactDecimal(Real value);

// Everything that decided a plane's pixels when it was last drawn.
struct DrawnPlane {
    PlaneKind plane = PlaneKind::P;
    int degree = 2;
    Real xc = 0;
    Real yc = 0;
    Real halfX = 0;
    Real halfY = 0;
    Real px = 0;  // Z plane: the Julia parameter
    Real py = 0;
    std::int32_t limit = 0;
    std::int32_t colors = 0;
    Channels channels;
};

// What a draw of `plane` with these channel switches uses from the state (Degree, the view's
// centre and half-extents, the parameter, the plane's limit and colour offset).
DrawnPlane DrawnPlaneOf(const ExplorerState& state, PlaneKind plane, const Channels& channels);

// The vortane-render command line that draws that plane again, pixel for pixel, into
// `imageName`. Every word consists of characters a POSIX shell takes literally, so the line
// can be pasted into a terminal as it is.
std::string RenderCommandLine(const DrawnPlane& drawn, std::string_view imageName);

}  // namespace vortane
