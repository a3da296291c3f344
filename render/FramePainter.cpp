// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <array>

#include "PlaneRenderer.h"

namespace vortane {

namespace {

// The rectangle one pixel outside the plane; filled with the white brush it whitens the
// plane as well as drawing the white bottom and right edges.
std::array<CanvasPoint, 4> OuterRectangle(const PlaneView& v)
{
    return {{{v.Left - 1, v.Bottom + 1}, {v.Right + 1, v.Bottom + 1}, {v.Right + 1, v.Top - 1}, {v.Left - 1, v.Top - 1}}};
}

// Down the left edge, along the top edge to column Right and back: it encloses no area, so
// it only draws the gray left column and top row.
std::array<CanvasPoint, 4> SunkenEdges(const PlaneView& v)
{
    return {{{v.Left - 1, v.Bottom + 1}, {v.Left - 1, v.Top - 1}, {v.Right, v.Top - 1}, {v.Left - 1, v.Top - 1}}};
}

}  // namespace

void PaintFrames(const ExplorerState& state, Canvas& window)
{
    window.SetPenColor(clWhite);
    window.Polygon(OuterRectangle(state.PView));
    window.Polygon(OuterRectangle(state.ZView));
    window.SetPenColor(clGray);
    window.Polygon(SunkenEdges(state.PView));
    window.Polygon(SunkenEdges(state.ZView));
    window.SetPenColor(clBlack);
}

}  // namespace vortane
