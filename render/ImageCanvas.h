#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include "Canvas.h"

namespace vortane {

// The face used for text when none is chosen: metric-compatible with the usual sans serif.
inline constexpr const char* kDefaultFontFamily = "Liberation Sans";

// A canvas on a QImage (Format_RGB32), as used for the 200 x 200 Julia image. Pixel writes
// outside the image are dropped. Ellipses and polygons are rasterised with QPainter, aliased;
// text needs a QGuiApplication (fonts), everything else works without one.
class ImageCanvas final : public Canvas {
public:
    ImageCanvas(int width, int height, Colour fill = clWhite);
    explicit ImageCanvas(const QImage& image);

    void SetPixel(int x, int y, Colour colour) override;
    void SetPenColor(Colour colour) override { pen_ = colour; }
    void SetBrushColor(Colour colour) override { brush_ = colour; }
    void SetFontColor(Colour colour) override { fontColour_ = colour; }
    void SetFontHeight(int pixels) override { fontHeight_ = pixels; }
    void SetFontBold(bool bold) override { fontBold_ = bold; }
    void TextOut(int x, int y, std::string_view text) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Polygon(std::span<const CanvasPoint> vertices) override;

    void SetFontFamily(const QString& family) { fontFamily_ = family; }

    const QImage& Image() const { return image_; }
    // The colour at a pixel (red in the low byte); the pixel must lie inside the image.
    Colour PixelAt(int x, int y) const;

private:
    QImage image_;
    Colour pen_ = clBlack;
    Colour brush_ = clWhite;
    Colour fontColour_ = clBlack;
    int fontHeight_ = 13;
    bool fontBold_ = false;
    QString fontFamily_ = QString::fromLatin1(kDefaultFontFamily);
};

// Conversions between a canvas colour (red in the low byte) and Qt's ARGB value.
QRgb ToQRgb(Colour colour);
Colour FromQRgb(QRgb rgb);

}  // namespace vortane
