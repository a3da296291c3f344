// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ExploreCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

namespace vortane {

namespace {

// A press that moves less than this many logical pixels is a click.
constexpr qreal kClickSlop = 3;
// One notch of a wheel: Qt's angle delta in eighths of a degree.
constexpr int kNotch = 120;
// A press held without moving for this long becomes a continuous zoom (a shorter one is a
// click); the zoom then takes a step this often, about the screen's rate of new pictures
// that a draw's preview can follow.
constexpr int kHoldMs = 400;
constexpr int kHeldStepMs = 40;

}  // namespace

ExploreCanvas::ExploreCanvas(QWidget* parent)
    : QWidget(parent), band_(new QRubberBand(QRubberBand::Rectangle, this)), holdTimer_(new QTimer(this)),
      zoomTimer_(new QTimer(this))
{
    holdTimer_->setSingleShot(true);
    holdTimer_->setInterval(kHoldMs);
    connect(holdTimer_, &QTimer::timeout, this, &ExploreCanvas::StartHeldZoom);
    zoomTimer_->setInterval(kHeldStepMs);
    connect(zoomTimer_, &QTimer::timeout, this, [this] { emit HeldZoom(DevicePixel(pointerAt_), zoomIn_); });
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(64, 64);
    setCursor(Qt::CrossCursor);
}

void ExploreCanvas::SetPicture(const QImage* picture)
{
    picture_ = picture;
    update();
}

QSize ExploreCanvas::DeviceSize() const
{
    const qreal ratio = devicePixelRatioF();
    return {std::max(2, static_cast<int>(std::lround(width() * ratio))),
            std::max(2, static_cast<int>(std::lround(height() * ratio)))};
}

QPoint ExploreCanvas::DevicePixel(QPointF position) const
{
    const qreal ratio = devicePixelRatioF();
    return {static_cast<int>(std::floor(position.x() * ratio)), static_cast<int>(std::floor(position.y() * ratio))};
}

void ExploreCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (picture_ == nullptr || picture_->isNull()) {
        return;
    }
    // The picture's pixels are the device pixels: its logical size is its pixel size over the
    // ratio, so each pixel lands on one device pixel (no copy of the pixels, no smoothing).
    const qreal ratio = devicePixelRatioF();
    const QRectF target(dragOffset_, QSizeF(picture_->width() / ratio, picture_->height() / ratio));
    painter.drawImage(target, *picture_, QRectF(picture_->rect()));
}

void ExploreCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit Resized(DeviceSize());
}

void ExploreCanvas::wheelEvent(QWheelEvent* event)
{
    wheelRemainder_ += event->angleDelta().y();
    const int steps = wheelRemainder_ / kNotch;
    wheelRemainder_ -= steps * kNotch;
    if (steps != 0) {
        emit WheelZoom(DevicePixel(event->position()), steps);
    }
    event->accept();
}

void ExploreCanvas::StartHeldZoom()
{
    // Only a press that has not moved: a drag or a box goes on as it was.
    if (moved_ || (gesture_ != Gesture::Drag && gesture_ != Gesture::Box)) {
        return;
    }
    zoomIn_ = gesture_ == Gesture::Drag;
    gesture_ = Gesture::HeldZoom;
    band_->hide();
    emit HeldZoom(DevicePixel(pointerAt_), zoomIn_);
    zoomTimer_->start();
}

void ExploreCanvas::StopHeldZoom()
{
    holdTimer_->stop();
    if (zoomTimer_->isActive()) {
        zoomTimer_->stop();
        emit HeldZoomEnded();
    }
}

void ExploreCanvas::mousePressEvent(QMouseEvent* event)
{
    pressAt_ = event->position();
    pointerAt_ = pressAt_;
    moved_ = false;
    StopHeldZoom();
    if (event->button() == Qt::RightButton ||
        (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier))) {
        gesture_ = Gesture::Box;
        band_->setGeometry(QRect(pressAt_.toPoint(), QSize()));
        band_->show();
    } else if (event->button() == Qt::LeftButton) {
        gesture_ = Gesture::Drag;
    }
    if (gesture_ != Gesture::None && !(event->modifiers() & Qt::ShiftModifier)) {
        holdTimer_->start();
    }
}

void ExploreCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF delta = event->position() - pressAt_;
    pointerAt_ = event->position();
    if (gesture_ == Gesture::HeldZoom) {
        return;  // the pointer steers the zoom
    }
    if (std::abs(delta.x()) >= kClickSlop || std::abs(delta.y()) >= kClickSlop) {
        moved_ = true;
        holdTimer_->stop();
    }
    if (gesture_ == Gesture::Box) {
        band_->setGeometry(QRect(pressAt_.toPoint(), event->position().toPoint()).normalized());
    } else if (gesture_ == Gesture::Drag && moved_) {
        dragOffset_ = delta;
        update();
    } else if (gesture_ == Gesture::None) {
        emit Hovered(DevicePixel(event->position()));
    }
}

void ExploreCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const Gesture gesture = gesture_;
    gesture_ = Gesture::None;
    band_->hide();
    StopHeldZoom();
    if (gesture == Gesture::HeldZoom) {
        return;
    }
    const QPoint from = DevicePixel(pressAt_);
    const QPoint to = DevicePixel(event->position());
    if (gesture == Gesture::Box && moved_) {
        emit Boxed(from, to);
    } else if (gesture == Gesture::Drag && moved_) {
        dragOffset_ = {};
        emit Dragged(from, to);
    } else if (gesture != Gesture::None && event->button() == Qt::LeftButton) {
        emit Picked(from);
    }
}

}  // namespace vortane
