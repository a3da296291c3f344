#include "SurfaceCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "ImageCanvas.h"
#include "WindowFonts.h"

namespace vortane {

namespace {

QColor ToQColor(Colour colour)
{
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

// Aliased drawing with a solid one-pixel pen: every pixel is either the pen, the brush or
// untouched, as on the platform the renderers were written for.
void PreparePainter(QPainter& painter, Colour pen, Colour brush)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ToQColor(pen), 1));
    painter.setBrush(ToQColor(brush));
}

}  // namespace

SurfaceCanvas::SurfaceCanvas(QImage& image, FlushFn flushNow, ScheduleFn scheduleShow)
    : image_(image), flushNow_(std::move(flushNow)), scheduleShow_(std::move(scheduleShow))
{
}

void SurfaceCanvas::SetPixel(int x, int y, Colour colour)
{
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) {
        return;
    }
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ToQRgb(colour);
    MarkDirty(QRect(x, y, 1, 1));
    if (++pixelsSinceCheck_ >= kPixelsPerClockCheck) {
        pixelsSinceCheck_ = 0;
        FlushIfDue();
    }
}

void SurfaceCanvas::TextOut(int x, int y, std::string_view text)
{
    const QFont font = CanvasFont(fontHeight_, fontBold_);
    const QFontMetrics metrics(font);
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QRect cells(x, y, metrics.horizontalAdvance(string), metrics.height());
    {
        QPainter painter(&image_);
        painter.fillRect(cells, ToQColor(brush_));
        painter.setFont(font);
        painter.setPen(ToQColor(fontColour_));
        painter.drawText(x, y + metrics.ascent(), string);
    }
    MarkDirty(cells);
    FlushIfDue();
}

void SurfaceCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    // The box's right and bottom edges are exclusive; QPainter's outline covers one pixel
    // more than the rectangle it is given.
    const QRect box(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    if (box.width() == 0 || box.height() == 0) {
        return;
    }
    {
        QPainter painter(&image_);
        PreparePainter(painter, pen_, brush_);
        painter.drawEllipse(box.adjusted(0, 0, -1, -1));
    }
    MarkDirty(box);
    FlushIfDue();
}

void SurfaceCanvas::Polygon(std::span<const CanvasPoint> vertices)
{
    QPolygon polygon;
    for (const auto& vertex : vertices) {
        polygon << QPoint(vertex.X, vertex.Y);
    }
    {
        QPainter painter(&image_);
        PreparePainter(painter, pen_, brush_);
        painter.drawPolygon(polygon);
    }
    MarkDirty(polygon.boundingRect().adjusted(0, 0, 1, 1));
    FlushIfDue();
}

QRect SurfaceCanvas::TakeDirty()
{
    return std::exchange(dirty_, QRect());
}

void SurfaceCanvas::MarkDirty(const QRect& rect)
{
    const QRect clipped = rect & image_.rect();
    if (clipped.isEmpty()) {
        return;
    }
    if (dirty_.isEmpty()) {
        dirty_ = clipped;
        sinceFlush_.start();
        if (scheduleShow_) {
            scheduleShow_();
        }
        return;
    }
    dirty_ |= clipped;
}

void SurfaceCanvas::FlushIfDue()
{
    if (dirty_.isEmpty() || !sinceFlush_.isValid() || sinceFlush_.elapsed() < kFlushIntervalMs) {
        return;
    }
    const QRect rect = TakeDirty();
    if (flushNow_) {
        flushNow_(rect);
    }
}

}  // namespace vortane
