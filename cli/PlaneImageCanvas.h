#pragma once

#include <QImage>

#include "Canvas.h"
#include "ExplorerState.h"

namespace vortane {

// A canvas that keeps only the pixels of one plane's rectangle, in a picture of exactly that
// size: window pixel (Left + u, Top + v) is picture pixel (u, v). Text, the marker disc and
// polygons leave no trace, so memory grows with the plane's pixels alone and nothing of a
// draw is recorded. The picture's memory is not cleared: the scan sets every pixel.
class PlaneImageCanvas final : public Canvas {
public:
    // The rectangle of a view; IsNull() tells when the picture could not be allocated.
    explicit PlaneImageCanvas(const PlaneView& view);

    bool IsNull() const { return image_.isNull(); }
    const QImage& Image() const { return image_; }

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
    QImage image_;
    // The picture's rows, taken once: bits() of a non-const image checks for sharing on
    // every call, and the picture is not shared while it is drawn.
    uchar* bits_;
    qsizetype stride_;
};

}  // namespace vortane
