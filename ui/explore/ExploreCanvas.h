// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <optional>

class QRubberBand;
class QTimer;

namespace vortane {

// The explorer's view: shows a picture at the screen's device pixels (one picture pixel per
// device pixel, whatever the scale factor) and turns the mouse into view operations, all in
// device pixels of the picture, (0, 0) the top left:
// - the wheel zooms about the pixel under the cursor;
// - a left drag moves the picture while the button is held and pans by the distance on release;
// - a right drag, or a left drag with Shift, draws a rubber band and zooms into the box;
// - a left click without a move picks the pixel (the Julia parameter);
// - moving the mouse over it reports the pixel under the cursor.
class ExploreCanvas final : public QWidget {
    Q_OBJECT

public:
    explicit ExploreCanvas(QWidget* parent = nullptr);

    // The picture to show, owned by the caller and read at every paint (the caller calls
    // update() when it changed); its pixels are device pixels.
    void SetPicture(const QImage* picture);
    // The view's size in device pixels.
    QSize DeviceSize() const;
    // The device pixel of a position in the widget's own (logical) coordinates.
    QPoint DevicePixel(QPointF position) const;

signals:
    void WheelZoom(QPoint pixel, int steps);  // steps > 0: in
    void Dragged(QPoint from, QPoint to);
    void Boxed(QPoint from, QPoint to);
    void Picked(QPoint pixel);
    void Hovered(QPoint pixel);
    // A button held still: one step of a continuous zoom about `pixel` (in with the left
    // button, out with the right), sent at a steady rate while the button stays down; the
    // pointer may move meanwhile and steers the zoom.
    void HeldZoom(QPoint pixel, bool in);
    // The held zoom ended (the button was released).
    void HeldZoomEnded();
    void Resized(QSize deviceSize);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Gesture { None, Drag, Box, HeldZoom };
    void StartHeldZoom();
    void StopHeldZoom();

    const QImage* picture_ = nullptr;
    Gesture gesture_ = Gesture::None;
    QPointF pressAt_;
    QPointF dragOffset_;  // logical pixels the picture is shown moved while dragging
    bool moved_ = false;
    QRubberBand* band_ = nullptr;  // owned by the widget
    // The continuous zoom of a press held still: the timer that starts it, and the one of its
    // steps (both owned by the widget).
    QTimer* holdTimer_ = nullptr;
    QTimer* zoomTimer_ = nullptr;
    bool zoomIn_ = true;
    QPointF pointerAt_;
    int wheelRemainder_ = 0;
};

}  // namespace vortane
