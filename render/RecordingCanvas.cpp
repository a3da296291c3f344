// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "RecordingCanvas.h"

#include <algorithm>
#include <cstddef>

namespace vortane {

bool PolygonOp::operator==(const PolygonOp& other) const
{
    return std::equal(Vertices.begin(), Vertices.end(), other.Vertices.begin(), other.Vertices.end(),
                      [](const CanvasPoint& a, const CanvasPoint& b) { return a.X == b.X && a.Y == b.Y; });
}

RecordingCanvas::RecordingCanvas(int width, int height, bool recordPixelOps)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      recordPixelOps_(recordPixelOps),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), clBlack),
      set_(pixels_.size(), false)
{
}

void RecordingCanvas::SetPixel(int x, int y, Colour colour)
{
    ++setPixelCalls_;
    if (recordPixelOps_) {
        ops_.emplace_back(PixelOp{x, y, colour});
    }
    if (!Contains(x, y)) {
        return;
    }
    const auto index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    pixels_[index] = colour;
    if (!set_[index]) {
        set_[index] = true;
        ++distinctSet_;
    }
}

void RecordingCanvas::SetPenColor(Colour colour)
{
    pen_ = colour;
    ops_.emplace_back(PenColorOp{colour});
}

void RecordingCanvas::SetBrushColor(Colour colour)
{
    brush_ = colour;
    ops_.emplace_back(BrushColorOp{colour});
}

void RecordingCanvas::SetFontColor(Colour colour)
{
    fontColour_ = colour;
    ops_.emplace_back(FontColorOp{colour});
}

void RecordingCanvas::SetFontHeight(int pixels)
{
    fontHeight_ = pixels;
    ops_.emplace_back(FontHeightOp{pixels});
}

void RecordingCanvas::SetFontBold(bool bold)
{
    fontBold_ = bold;
    ops_.emplace_back(FontBoldOp{bold});
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text)
{
    ops_.emplace_back(TextOp{x, y, std::string(text)});
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    ops_.emplace_back(EllipseOp{x1, y1, x2, y2});
}

void RecordingCanvas::Polygon(std::span<const CanvasPoint> vertices)
{
    ops_.emplace_back(PolygonOp{std::vector<CanvasPoint>(vertices.begin(), vertices.end())});
}

std::vector<TextOp> RecordingCanvas::Texts() const
{
    std::vector<TextOp> texts;
    for (const auto& op : ops_) {
        if (const auto* text = std::get_if<TextOp>(&op)) {
            texts.push_back(*text);
        }
    }
    return texts;
}

std::optional<Colour> RecordingCanvas::PixelAt(int x, int y) const
{
    if (!Contains(x, y)) {
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    if (!set_[index]) {
        return std::nullopt;
    }
    return pixels_[index];
}

}  // namespace vortane
