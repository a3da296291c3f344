#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <functional>

#include "ImageCanvas.h"

namespace vortane {

// The window's canvas: draws straight into the retained picture of the client area and
// keeps the bounding rectangle of everything drawn since the screen last caught up.
//
// Handlers draw without returning to the event loop, so the canvas itself brings the
// screen up to date: while drawing goes on, it hands the changed rectangle to `flushNow`
// every kFlushIntervalMs at most, and the first change after a flush asks `scheduleShow`
// to show whatever is left once the handler has returned.
class SurfaceCanvas final : public ImageCanvas {
public:
    using FlushFn = std::function<void(const QRect&)>;
    using ScheduleFn = std::function<void()>;

    // How often a long draw reaches the screen: well above ten times a second.
    static constexpr int kFlushIntervalMs = 40;
    // Pixel writes between two looks at the clock.
    static constexpr int kPixelsPerClockCheck = 256;

    SurfaceCanvas(QImage& image, FlushFn flushNow, ScheduleFn scheduleShow);

    // The rectangle changed since the last call (empty when nothing changed).
    QRect TakeDirty();

protected:
    // Text in the window's face, at the size the font mapper gives for the cell.
    QFont TextFont() const override;
    void PixelChanged(int x, int y) override;
    void AreaChanged(const QRect& rect) override;

private:
    void MarkDirty(const QRect& rect);
    void FlushIfDue();

    FlushFn flushNow_;
    ScheduleFn scheduleShow_;
    QRect dirty_;
    QElapsedTimer sinceFlush_;
    int pixelsSinceCheck_ = 0;
};

}  // namespace vortane
