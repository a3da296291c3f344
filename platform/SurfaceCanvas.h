#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <functional>

#include "Canvas.h"

namespace vortane {

// The window's canvas: draws straight into the retained picture of the client area and
// keeps the bounding rectangle of everything drawn since the screen last caught up.
//
// Handlers draw without returning to the event loop, so the canvas itself brings the
// screen up to date: while drawing goes on, it hands the changed rectangle to `flushNow`
// every kFlushIntervalMs at most, and the first change after a flush asks `scheduleShow`
// to show whatever is left once the handler has returned.
class SurfaceCanvas final : public Canvas {
public:
    using FlushFn = std::function<void(const QRect&)>;
    using ScheduleFn = std::function<void()>;

    // How often a long draw reaches the screen: well above ten times a second.
    static constexpr int kFlushIntervalMs = 40;
    // Pixel writes between two looks at the clock.
    static constexpr int kPixelsPerClockCheck = 256;

    SurfaceCanvas(QImage& image, FlushFn flushNow, ScheduleFn scheduleShow);

    void SetPixel(int x, int y, Colour colour) override;
    void SetPenColor(Colour colour) override { pen_ = colour; }
    void SetBrushColor(Colour colour) override { brush_ = colour; }
    void SetFontColor(Colour colour) override { fontColour_ = colour; }
    void SetFontHeight(int pixels) override { fontHeight_ = pixels; }
    void SetFontBold(bool bold) override { fontBold_ = bold; }
    void TextOut(int x, int y, std::string_view text) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Polygon(std::span<const CanvasPoint> vertices) override;

    // The rectangle changed since the last call (empty when nothing changed).
    QRect TakeDirty();

    // The pen, brush and font as the last handler left them.
    Colour PenColor() const { return pen_; }
    Colour BrushColor() const { return brush_; }
    Colour FontColor() const { return fontColour_; }
    int FontHeight() const { return fontHeight_; }
    bool FontBold() const { return fontBold_; }

private:
    void MarkDirty(const QRect& rect);
    void FlushIfDue();

    QImage& image_;
    FlushFn flushNow_;
    ScheduleFn scheduleShow_;
    QRect dirty_;
    QElapsedTimer sinceFlush_;
    int pixelsSinceCheck_ = 0;

    Colour pen_ = clBlack;
    Colour brush_ = clWhite;
    Colour fontColour_ = clBlack;
    int fontHeight_ = kDefaultFontHeight;
    bool fontBold_ = false;

    static constexpr int kDefaultFontHeight = 13;
};

}  // namespace vortane
