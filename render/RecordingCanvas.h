// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Canvas.h"

namespace vortane {

// The main window's client area, the default size of a recording canvas.
inline constexpr int kWindowWidth = 1016;
inline constexpr int kWindowHeight = 718;

// One call on a canvas, as it was made.
struct PixelOp {
    int X = 0;
    int Y = 0;
    Colour Value = 0;
    bool operator==(const PixelOp&) const = default;
};
struct PenColorOp {
    Colour Value = 0;
    bool operator==(const PenColorOp&) const = default;
};
struct BrushColorOp {
    Colour Value = 0;
    bool operator==(const BrushColorOp&) const = default;
};
struct FontColorOp {
    Colour Value = 0;
    bool operator==(const FontColorOp&) const = default;
};
struct FontHeightOp {
    int Pixels = 0;
    bool operator==(const FontHeightOp&) const = default;
};
struct FontBoldOp {
    bool Bold = false;
    bool operator==(const FontBoldOp&) const = default;
};
struct TextOp {
    int X = 0;
    int Y = 0;
    std::string Text;
    bool operator==(const TextOp&) const = default;
};
struct EllipseOp {
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
    bool operator==(const EllipseOp&) const = default;
};
struct PolygonOp {
    std::vector<CanvasPoint> Vertices;
    bool operator==(const PolygonOp& other) const;
};

using CanvasOp = std::variant<PixelOp, PenColorOp, BrushColorOp, FontColorOp, FontHeightOp, FontBoldOp, TextOp,
                              EllipseOp, PolygonOp>;

// An in-memory canvas that records every call in order and keeps a map of the pixels set
// through SetPixel (text, ellipses and polygons are recorded but not rasterised, so the map
// holds exactly what the scans wrote). Used by tests and by the headless renderer.
class RecordingCanvas final : public Canvas {
public:
    explicit RecordingCanvas(int width = kWindowWidth, int height = kWindowHeight, bool recordPixelOps = true);

    void SetPixel(int x, int y, Colour colour) override;
    void SetPenColor(Colour colour) override;
    void SetBrushColor(Colour colour) override;
    void SetFontColor(Colour colour) override;
    void SetFontHeight(int pixels) override;
    void SetFontBold(bool bold) override;
    void TextOut(int x, int y, std::string_view text) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Polygon(std::span<const CanvasPoint> vertices) override;

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Every call in order (SetPixel calls only when recordPixelOps was set).
    const std::vector<CanvasOp>& Ops() const { return ops_; }
    // The text calls alone, in order.
    std::vector<TextOp> Texts() const;

    // The colour last set at a pixel, or nothing if no SetPixel inside the canvas reached it.
    std::optional<Colour> PixelAt(int x, int y) const;
    // Number of distinct pixels set, and number of SetPixel calls (including dropped ones).
    std::int64_t DistinctPixelsSet() const { return distinctSet_; }
    std::int64_t SetPixelCalls() const { return setPixelCalls_; }

    // The state the canvas was left in.
    Colour PenColor() const { return pen_; }
    Colour BrushColor() const { return brush_; }
    Colour FontColor() const { return fontColour_; }
    int FontHeight() const { return fontHeight_; }
    bool FontBold() const { return fontBold_; }

private:
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_;
    int height_;
    bool recordPixelOps_;
    std::vector<CanvasOp> ops_;
    std::vector<Colour> pixels_;
    std::vector<bool> set_;
    std::int64_t distinctSet_ = 0;
    std::int64_t setPixelCalls_ = 0;

    Colour pen_ = clBlack;
    Colour brush_ = clWhite;
    Colour fontColour_ = clBlack;
    int fontHeight_ = 0;
    bool fontBold_ = false;
};

}  // namespace vortane
