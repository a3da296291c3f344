// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include "Canvas.h"

namespace vortane {

// The face used for text when none is chosen: metric-compatible with the usual sans serif.
inline constexpr const char* kDefaultFontFamily = "Liberation Sans";

// A canvas on a QImage (Format_RGB32), as used for the 200 x 200 Julia image. Pixel writes
// outside the image are dropped. Ellipses and polygons are rasterised with QPainter, aliased;
// text needs a QGuiApplication (fonts), everything else works without one.
//
// The image is the canvas's own, or, for a derived canvas, one owned elsewhere (the window's
// retained picture). A derived canvas may choose the font that text is written in and hears
// of every change, with the rectangle it touched.
class ImageCanvas : public Canvas {
public:
    ImageCanvas(int width, int height, Colour fill = clWhite);
    explicit ImageCanvas(const QImage& image);
    // A copy of a canvas with its own image has its own copy of the image; a copy of one
    // drawing into a foreign image draws into the same image.
    ImageCanvas(const ImageCanvas& other);
    ImageCanvas& operator=(const ImageCanvas& other);

    void SetPixel(int x, int y, Colour colour) final;
    void SetPenColor(Colour colour) final { pen_ = colour; }
    void SetBrushColor(Colour colour) final { brush_ = colour; }
    void SetFontColor(Colour colour) final { fontColour_ = colour; }
    void SetFontHeight(int pixels) final { fontHeight_ = pixels; }
    void SetFontBold(bool bold) final { fontBold_ = bold; }
    void TextOut(int x, int y, std::string_view text) final;
    void Ellipse(int x1, int y1, int x2, int y2) final;
    void Polygon(std::span<const CanvasPoint> vertices) final;

    void SetFontFamily(const QString& family) { fontFamily_ = family; }

    const QImage& Image() const { return *image_; }
    // The colour at a pixel (red in the low byte); the pixel must lie inside the image.
    Colour PixelAt(int x, int y) const;

    // The pen, brush and font as the last drawing left them.
    Colour PenColor() const { return pen_; }
    Colour BrushColor() const { return brush_; }
    Colour FontColor() const { return fontColour_; }
    int FontHeight() const { return fontHeight_; }
    bool FontBold() const { return fontBold_; }

protected:
    // Draws into `target`, which must outlive the canvas.
    explicit ImageCanvas(QImage& target);

    // The font text is written in for the current height and style.
    virtual QFont TextFont() const;
    // Before text is written, with the rectangle of its character cells (the origin at its
    // top left corner) and the rectangle its cells and glyphs may touch.
    virtual void BeforeText(const QRect& /*cells*/, const QRect& /*touched*/) {}
    // Before an ellipse is drawn, with the box it may touch.
    virtual void BeforeEllipse(const QRect& /*box*/) {}
    // After a pixel inside the image was set.
    virtual void PixelChanged(int /*x*/, int /*y*/) {}
    // After text, an ellipse or a polygon was drawn, with the rectangle it may have touched.
    virtual void AreaChanged(const QRect& /*rect*/) {}

private:
    bool OwnsImage() const { return image_ == &own_; }

    QImage own_;
    QImage* image_;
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
