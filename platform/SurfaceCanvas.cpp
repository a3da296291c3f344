// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "SurfaceCanvas.h"

#include <QPainter>
#include <algorithm>
#include <utility>

#include "WindowFonts.h"

namespace vortane {

SurfaceCanvas::SurfaceCanvas(QImage& image, FlushFn flushNow, ScheduleFn scheduleShow)
    : ImageCanvas(image), picture_(image), flushNow_(std::move(flushNow)), scheduleShow_(std::move(scheduleShow))
{
}

QFont SurfaceCanvas::TextFont() const
{
    return CanvasFont(FontHeight(), FontBold());
}

void SurfaceCanvas::PictureRenewed()
{
    overlays_.clear();
    lastTextOrigin_.reset();
}

void SurfaceCanvas::BeforeText(const QRect& cells, const QRect& touched)
{
    const QPoint origin = cells.topLeft();
    QRect& cell = textCells_[{origin.x(), origin.y()}];
    const bool startsCell = origin != lastTextOrigin_;
    lastTextOrigin_ = origin;
    if (startsCell && !cell.isEmpty() && backdrop_ != nullptr && !backdrop_->isNull()) {
        {
            QPainter painter(&picture_);
            painter.drawImage(cell.topLeft(), *backdrop_, cell);
        }
        MarkDirty(cell);
    }
    cell |= touched;
}

void SurfaceCanvas::BeforeEllipse(const QRect& box)
{
    overlays_.push_back(Overlay{box, picture_.copy(box)});
}

void SurfaceCanvas::PixelChanged(int x, int y)
{
    if (!overlays_.empty()) {
        LiftOverlaysAt(x, y);
    }
    MarkDirty(QRect(x, y, 1, 1));
    if (++pixelsSinceCheck_ >= kPixelsPerClockCheck) {
        pixelsSinceCheck_ = 0;
        FlushIfDue();
    }
}

void SurfaceCanvas::LiftOverlaysAt(int x, int y)
{
    if (std::ranges::none_of(overlays_, [x, y](const Overlay& overlay) { return overlay.box.contains(x, y); })) {
        return;
    }
    // The plane under the ellipse is being drawn again. Planes are painted column by column
    // from the left, each column from the bottom up, so the first pixel set inside the box
    // comes before every other plane pixel inside it: putting the whole box back now leaves
    // the plane's part to be overwritten and restores what lies beyond the plane for good.
    // Only the pixel just set is kept.
    const QRgb justSet = picture_.pixel(x, y);
    QRect lifted;
    {
        QPainter painter(&picture_);
        for (auto overlay = overlays_.rbegin(); overlay != overlays_.rend(); ++overlay) {
            painter.drawImage(overlay->box.topLeft(), overlay->under);
            lifted |= overlay->box;
        }
    }
    picture_.setPixel(x, y, justSet);
    overlays_.clear();
    MarkDirty(lifted);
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
