// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ImageCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cstdlib>

namespace vortane {

namespace {

QColor ToQColor(Colour colour)
{
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

// Aliased drawing with a solid one-pixel pen: every pixel is either the pen, the brush or
// untouched.
void PreparePainter(QPainter& painter, Colour pen, Colour brush)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ToQColor(pen), 1));
    painter.setBrush(ToQColor(brush));
}

}  // namespace

QRgb ToQRgb(Colour colour)
{
    return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

Colour FromQRgb(QRgb rgb)
{
    return static_cast<Colour>(qRed(rgb)) | (static_cast<Colour>(qGreen(rgb)) << 8) |
           (static_cast<Colour>(qBlue(rgb)) << 16);
}

ImageCanvas::ImageCanvas(int width, int height, Colour fill)
    : own_(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32), image_(&own_)
{
    own_.fill(ToQRgb(fill));
}

ImageCanvas::ImageCanvas(const QImage& image) : own_(image.convertToFormat(QImage::Format_RGB32)), image_(&own_) {}

ImageCanvas::ImageCanvas(QImage& target) : image_(&target) {}

ImageCanvas::ImageCanvas(const ImageCanvas& other) : image_(&own_)
{
    *this = other;
}

ImageCanvas& ImageCanvas::operator=(const ImageCanvas& other)
{
    if (this != &other) {
        own_ = other.own_;
        image_ = other.OwnsImage() ? &own_ : other.image_;
        pen_ = other.pen_;
        brush_ = other.brush_;
        fontColour_ = other.fontColour_;
        fontHeight_ = other.fontHeight_;
        fontBold_ = other.fontBold_;
        fontFamily_ = other.fontFamily_;
    }
    return *this;
}

void ImageCanvas::SetPixel(int x, int y, Colour colour)
{
    if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) {
        return;
    }
    reinterpret_cast<QRgb*>(image_->scanLine(y))[x] = ToQRgb(colour);
    PixelChanged(x, y);
}

Colour ImageCanvas::PixelAt(int x, int y) const
{
    return FromQRgb(image_->pixel(x, y));
}

QFont ImageCanvas::TextFont() const
{
    QFont font(fontFamily_);
    font.setPixelSize(std::max(fontHeight_, 1));
    font.setBold(fontBold_);
    return font;
}

void ImageCanvas::TextOut(int x, int y, std::string_view text)
{
    const QFont font = TextFont();
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(font);
    // Opaque character cells: the brush fills the whole cell behind the glyphs.
    const QRect cells(x, y, metrics.horizontalAdvance(string), metrics.height());
    // Glyphs may reach a pixel past their cells (the ink of a bold digit at the end, say).
    const QRect touched = cells | metrics.boundingRect(string).translated(x, y + metrics.ascent());
    BeforeText(cells, touched);
    {
        QPainter painter(image_);
        painter.fillRect(cells, ToQColor(brush_));
        painter.setFont(font);
        painter.setPen(ToQColor(fontColour_));
        painter.drawText(x, y + metrics.ascent(), string);
    }
    AreaChanged(touched);
}

void ImageCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    // The box's right and bottom edges are exclusive, so a box of width w covers w pixels;
    // QPainter's outline adds one pixel to the rectangle it is given.
    const QRect box(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    if (box.width() == 0 || box.height() == 0) {
        return;
    }
    BeforeEllipse(box);
    {
        QPainter painter(image_);
        PreparePainter(painter, pen_, brush_);
        painter.drawEllipse(box.adjusted(0, 0, -1, -1));
    }
    AreaChanged(box);
}

void ImageCanvas::Polygon(std::span<const CanvasPoint> vertices)
{
    QPolygon polygon;
    for (const auto& vertex : vertices) {
        polygon << QPoint(vertex.X, vertex.Y);
    }
    {
        QPainter painter(image_);
        PreparePainter(painter, pen_, brush_);
        painter.drawPolygon(polygon);
    }
    AreaChanged(polygon.boundingRect().adjusted(0, 0, 1, 1));
}

}  // namespace vortane
