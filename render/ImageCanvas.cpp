#include "ImageCanvas.h"

#include <QFont>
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
    : image_(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32)
{
    image_.fill(ToQRgb(fill));
}

ImageCanvas::ImageCanvas(const QImage& image) : image_(image.convertToFormat(QImage::Format_RGB32)) {}

void ImageCanvas::SetPixel(int x, int y, Colour colour)
{
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) {
        return;
    }
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ToQRgb(colour);
}

Colour ImageCanvas::PixelAt(int x, int y) const
{
    return FromQRgb(image_.pixel(x, y));
}

void ImageCanvas::TextOut(int x, int y, std::string_view text)
{
    QFont font(fontFamily_);
    font.setPixelSize(std::max(fontHeight_, 1));
    font.setBold(fontBold_);
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(font);

    QPainter painter(&image_);
    // Opaque character cells: the brush fills the whole cell behind the glyphs.
    painter.fillRect(x, y, metrics.horizontalAdvance(string), metrics.height(), ToQColor(brush_));
    painter.setFont(font);
    painter.setPen(ToQColor(fontColour_));
    painter.drawText(x, y + metrics.ascent(), string);
}

void ImageCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    // The box's right and bottom edges are exclusive, so a box of width w covers w pixels;
    // QPainter's outline adds one pixel to the rectangle it is given.
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    const int width = std::abs(x2 - x1);
    const int height = std::abs(y2 - y1);
    if (width == 0 || height == 0) {
        return;
    }
    QPainter painter(&image_);
    painter.setPen(QPen(ToQColor(pen_), 1));
    painter.setBrush(ToQColor(brush_));
    painter.drawEllipse(QRect(left, top, width - 1, height - 1));
}

void ImageCanvas::Polygon(std::span<const CanvasPoint> vertices)
{
    QPolygon polygon;
    for (const auto& vertex : vertices) {
        polygon << QPoint(vertex.X, vertex.Y);
    }
    QPainter painter(&image_);
    painter.setPen(QPen(ToQColor(pen_), 1));
    painter.setBrush(ToQColor(brush_));
    painter.drawPolygon(polygon);
}

}  // namespace vortane
