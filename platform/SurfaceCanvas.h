// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "ImageCanvas.h"

namespace vortane {

// The window's canvas: draws straight into the retained picture of the client area and
// keeps the bounding rectangle of everything drawn since the screen last caught up.
//
// Handlers draw without returning to the event loop, so the canvas itself brings the
// screen up to date: while drawing goes on, it hands the changed rectangle to `flushNow`
// every kFlushIntervalMs at most, and the first change after a flush asks `scheduleShow`
// to show whatever is left once the handler has returned.
//
// Because the picture is kept, nothing that a later drawing does not cover goes away by
// itself. Two kinds of drawing are therefore taken back by the canvas:
// - Text cells. The renderers write each read-out as a pair at one place: a label with
//   blanks, then the label with the value over it. Measured in the window's face, a value
//   can be wider than its blanks. So the first text written at a place (any text whose
//   place differs from the text just before it) first returns everything ever written at
//   that place to the backdrop; the cell then shows exactly what drawing only its current
//   texts on the fresh window would show.
// - Ellipses (the parameter marker) reach past the edge of the plane they are drawn on.
//   The canvas keeps the pixels under each ellipse and puts them back when a pixel inside
//   its box is set again, which is the next drawing of that plane.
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

    // What lies under the text cells: the window colour with the labels and bevels. Text
    // cells are returned to it; without one (or while it is null) they are only overwritten.
    // The image must outlive the canvas.
    void SetBackdrop(const QImage* backdrop) { backdrop_ = backdrop; }

    // The picture has been made anew: pixels kept under ellipses no longer apply, and the
    // next text starts its cell afresh.
    void PictureRenewed();

protected:
    // Text in the window's face, at the size the font mapper gives for the cell.
    QFont TextFont() const override;
    void BeforeText(const QRect& cells, const QRect& touched) override;
    void BeforeEllipse(const QRect& box) override;
    void PixelChanged(int x, int y) override;
    void AreaChanged(const QRect& rect) override;

private:
    // Pixels under an ellipse, as they were before it was drawn.
    struct Overlay {
        QRect box;
        QImage under;
    };

    void LiftOverlaysAt(int x, int y);
    void MarkDirty(const QRect& rect);
    void FlushIfDue();

    QImage& picture_;
    FlushFn flushNow_;
    ScheduleFn scheduleShow_;
    QRect dirty_;
    QElapsedTimer sinceFlush_;
    int pixelsSinceCheck_ = 0;

    const QImage* backdrop_ = nullptr;
    // Everything ever written at each text origin.
    std::map<std::pair<int, int>, QRect> textCells_;
    std::optional<QPoint> lastTextOrigin_;
    std::vector<Overlay> overlays_;
};

}  // namespace vortane
