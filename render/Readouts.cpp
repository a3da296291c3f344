// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "Readouts.h"

#include "ReadoutFormat.h"

namespace vortane {

namespace {

// Character-cell height of the plane read-outs.
constexpr int kReadoutFontHeight = 6;

// The erasing texts: a label followed by enough blanks to cover the longest value.
constexpr std::string_view kPxcFirst = " dp =                    ";
constexpr std::string_view kPdFirst = " d P =               ";
constexpr std::string_view kPxFirst = " Px =                ";
constexpr std::string_view kPyFirst = " Py =                ";
constexpr std::string_view kXcFirst = " Xc =               ";
constexpr std::string_view kYcFirst = " Yc =               ";
constexpr std::string_view kZdFirst = " d Z =              ";

Readout Make(int x, int y, std::string_view first, std::string_view label, Real value, int digits,
             std::string_view separator)
{
    return Readout{x, y, std::string(first), std::string(label) + FormatReadout(value, digits, separator)};
}

}  // namespace

std::array<Readout, 3> MandelReadouts(const PlaneView& view, std::string_view sep)
{
    return {
        Make(62, 504, kPxcFirst, " Pxc = ", view.Xc, kPReadoutDigits, sep),
        Make(62, 524, kPxcFirst, " Pyc = ", view.Yc, kPReadoutDigits, sep),
        Make(304, 515, kPdFirst, " d P = ", view.HalfX, kPReadoutDigits, sep),
    };
}

std::array<Readout, 2> ParameterReadouts(Real px, Real py, std::string_view sep)
{
    return {
        Make(679, 128, kPxFirst, " Px = ", px, kParamReadoutDigits, sep),
        Make(679, 148, kPyFirst, " Py = ", py, kParamReadoutDigits, sep),
    };
}

std::array<Readout, 3> JuliaReadouts(const PlaneView& view, std::string_view sep)
{
    return {
        Make(600, 448, kXcFirst, " Xc = ", view.Xc, kZReadoutDigits, sep),
        Make(600, 468, kYcFirst, " Yc = ", view.Yc, kZReadoutDigits, sep),
        Make(798, 454, kZdFirst, " d Z = ", view.HalfX, kZReadoutDigits, sep),
    };
}

std::string DegreeReadout(int degree, std::string_view sep)
{
    return FormatReadout(static_cast<Real>(degree), kZReadoutDigits, sep) + " ";
}

void DrawReadout(Canvas& canvas, const Readout& readout)
{
    canvas.TextOut(readout.X, readout.Y, readout.First);
    canvas.TextOut(readout.X, readout.Y, readout.Second);
}

void SetReadoutFont(Canvas& canvas)
{
    canvas.SetBrushColor(clWhite);
    canvas.SetFontColor(clBlack);
    canvas.SetFontHeight(kReadoutFontHeight);
    canvas.SetFontBold(true);
}

void DrawPlaneReadouts(Canvas& canvas, const std::array<Readout, 3>& readouts)
{
    DrawReadout(canvas, readouts[0]);
    DrawReadout(canvas, readouts[1]);
    canvas.SetBrushColor(clWhite);
    DrawReadout(canvas, readouts[2]);
}

}  // namespace vortane
