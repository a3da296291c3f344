// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <memory>

#include "BmpWriter.h"
#include "Canvas.h"
#include "ExplorerState.h"

namespace vortane {

// A picture of 32-bit pixels 0xffRRGGBB, row by row from the top, without Qt Gui.
struct PixelPicture {
    int width = 0;
    int height = 0;
    std::unique_ptr<std::uint32_t[]> pixels;

    PixelRows Rows() const { return PixelRows{pixels.get(), width, width, height}; }
};

// A canvas that keeps only the pixels of one rectangle of the window, in a picture of exactly
// that size: window pixel (left + u, top + v) is picture pixel (u, v). Text, the marker disc
// and polygons leave no trace, so memory grows with the rectangle's pixels alone and nothing
// of a draw is recorded. The picture is not cleared first: the scans set every pixel.
class PlaneImageCanvas final : public Canvas {
public:
    // IsNull() tells when the picture could not be allocated.
    PlaneImageCanvas(int left, int top, int width, int height);
    // The rectangle of a view.
    explicit PlaneImageCanvas(const PlaneView& view);

    bool IsNull() const { return picture_.pixels == nullptr; }
    // Hands the picture over; the canvas is empty afterwards.
    PixelPicture TakePicture() { return std::move(picture_); }

    void SetPixel(int x, int y, Colour colour) override;
    void SetPenColor(Colour) override {}
    void SetBrushColor(Colour) override {}
    void SetFontColor(Colour) override {}
    void SetFontHeight(int) override {}
    void SetFontBold(bool) override {}
    void TextOut(int, int, std::string_view) override {}
    void Ellipse(int, int, int, int) override {}
    void Polygon(std::span<const CanvasPoint>) override {}

private:
    int left_;
    int top_;
    PixelPicture picture_;
};

}  // namespace vortane
