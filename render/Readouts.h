// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Canvas.h"
#include "ExplorerState.h"
#include "ExtendedReal.h"

namespace vortane {

// One numeric read-out: drawn twice at one place, first a label with blanks on the opaque
// brush to erase the old value, then the label with the new value.
struct Readout {
    int X = 0;
    int Y = 0;
    std::string First;
    std::string Second;
};

// Where the degree is written, beside the Z of the P plane's label.
inline constexpr int kDegreeReadoutX = 348;
inline constexpr int kDegreeReadoutY = 42;

// The P plane's centre and half-width (four significant digits).
std::array<Readout, 3> MandelReadouts(const PlaneView& view, std::string_view decimalSeparator);

// The Julia parameter (five significant digits), drawn in red.
std::array<Readout, 2> ParameterReadouts(Real px, Real py, std::string_view decimalSeparator);

// The Z plane's centre and half-width (three significant digits).
std::array<Readout, 3> JuliaReadouts(const PlaneView& view, std::string_view decimalSeparator);

// The degree as a read-out with three significant digits and one trailing blank, e.g. "2 ".
std::string DegreeReadout(int degree, std::string_view decimalSeparator);

// Draws the first and then the second text of a read-out.
void DrawReadout(Canvas& canvas, const Readout& readout);

// The small black type of a plane's read-outs, on the white brush.
void SetReadoutFont(Canvas& canvas);

// A plane's centre and half-width read-outs; the brush is set to white again before the
// half-width.
void DrawPlaneReadouts(Canvas& canvas, const std::array<Readout, 3>& readouts);

}  // namespace vortane
