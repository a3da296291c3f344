// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <span>
#include <string_view>

#include "Colouring.h"

namespace vortane {

struct CanvasPoint {
    int X = 0;
    int Y = 0;
};

// What the plane renderers draw with: pixels, opaque text, a disc and a polygon, with a pen,
// a brush and a font. The window's surface, the Julia image and test canvases implement it.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Sets one pixel at once; writes outside the canvas are dropped silently.
    virtual void SetPixel(int x, int y, Colour colour) = 0;

    virtual void SetPenColor(Colour colour) = 0;
    virtual void SetBrushColor(Colour colour) = 0;
    virtual void SetFontColor(Colour colour) = 0;
    virtual void SetFontHeight(int pixels) = 0;  // character-cell height in pixels
    virtual void SetFontBold(bool bold) = 0;

    // Text (UTF-8) with its top-left corner at (x, y) in the font colour, every character
    // cell filled with the brush colour, so a line of blanks erases what was there.
    virtual void TextOut(int x, int y, std::string_view text) = 0;

    // The ellipse inscribed in the box with corners (x1, y1) and (x2, y2), in either order,
    // filled with the brush and outlined with the one-pixel pen.
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;

    // The closed outline through every vertex and back to the first with the pen, the
    // enclosed area filled with the brush.
    virtual void Polygon(std::span<const CanvasPoint> vertices) = 0;
};

}  // namespace vortane
