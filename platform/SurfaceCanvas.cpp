#include "SurfaceCanvas.h"

#include <utility>

#include "WindowFonts.h"

namespace vortane {

SurfaceCanvas::SurfaceCanvas(QImage& image, FlushFn flushNow, ScheduleFn scheduleShow)
    : ImageCanvas(image), flushNow_(std::move(flushNow)), scheduleShow_(std::move(scheduleShow))
{
}

QFont SurfaceCanvas::TextFont() const
{
    return CanvasFont(FontHeight(), FontBold());
}

void SurfaceCanvas::PixelChanged(int x, int y)
{
    MarkDirty(QRect(x, y, 1, 1));
    if (++pixelsSinceCheck_ >= kPixelsPerClockCheck) {
        pixelsSinceCheck_ = 0;
        FlushIfDue();
    }
}

void SurfaceCanvas::AreaChanged(const QRect& rect)
{
    MarkDirty(rect);
    FlushIfDue();
}

QRect SurfaceCanvas::TakeDirty()
{
    return std::exchange(dirty_, QRect());
}

void SurfaceCanvas::MarkDirty(const QRect& rect)
{
    const QRect clipped = rect & Image().rect();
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
