// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PlaneImageCanvas.h"

#include <new>

namespace vortane {

namespace {

int Extent(int first, int last)
{
    return last < first ? 0 : last - first + 1;
}

// The canvas colour (red in the low byte) as a 0xffRRGGBB pixel.
constexpr std::uint32_t ToPixel(Colour colour)
{
    return 0xFF000000u | (std::uint32_t{RedOf(colour)} << 16) | (std::uint32_t{GreenOf(colour)} << 8) |
           std::uint32_t{BlueOf(colour)};
}

}  // namespace

PlaneImageCanvas::PlaneImageCanvas(int left, int top, int width, int height) : left_(left), top_(top)
{
    try {
        // Left unset: clearing a poster's memory first would cost as much as writing it.
        picture_.pixels = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(width) *
                                                                           static_cast<std::size_t>(height));
        picture_.width = width;
        picture_.height = height;
    } catch (const std::bad_alloc&) {
        picture_ = {};
    }
}

PlaneImageCanvas::PlaneImageCanvas(const PlaneView& view)
    : PlaneImageCanvas(view.Left, view.Top, Extent(view.Left, view.Right), Extent(view.Top, view.Bottom))
{
}

void PlaneImageCanvas::SetPixel(int x, int y, Colour colour)
{
    const int u = x - left_;
    const int v = y - top_;
    if (u < 0 || v < 0 || u >= picture_.width || v >= picture_.height) {
        return;
    }
    picture_.pixels[static_cast<std::size_t>(v) * static_cast<std::size_t>(picture_.width) +
                    static_cast<std::size_t>(u)] = ToPixel(colour);
}

}  // namespace vortane
