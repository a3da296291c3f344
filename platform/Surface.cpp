// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "Surface.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <optional>

namespace vortane {

namespace {

std::optional<MouseButton> ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

}  // namespace

Surface::Surface(QWidget* parent)
    : QWidget(parent),
      picture_(kClientWidth, kClientHeight, QImage::Format_RGB32),
      canvas_(
          picture_, [this](const QRect& rect) { FlushNow(rect); }, [this] { ScheduleShow(); }),
      windowColour_(palette().color(QPalette::Window))
{
    // The widget has the picture's exact size, so client coordinates are picture pixels.
    setFixedSize(kClientWidth, kClientHeight);
    // Every pixel of the client area comes from the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    picture_.fill(windowColour_);
    // The canvas keeps the address of the backdrop member, which stays the same when Rebuild
    // assigns it a new image.
    canvas_.SetBackdrop(&backdrop_);
}

Surface::~Surface() = default;

void Surface::SetWindowColour(const QColor& colour)
{
    windowColour_ = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
    // Once the picture is built, a new colour reaches it only at the next Rebuild.
    if (!built_) {
        picture_.fill(windowColour_);
    }
}

void Surface::Rebuild()
{
    // The backdrop is painted before the handler runs, so it holds the window colour and the
    // labels and bevels only.
    backdrop_ = QImage(picture_.size(), QImage::Format_RGB32);
    backdrop_.fill(windowColour_);
    PaintControls(backdrop_);
    picture_.fill(windowColour_);
    // The canvas drops its ellipse overlays and its last text origin, which refer to the picture
    // as it was.
    canvas_.PictureRenewed();
    built_ = true;
    if (paintHandler_) {
        paintHandler_();
    }
    PaintControls(picture_);
    // Whatever was marked dirty during the rebuild is discarded, because the update below repaints
    // the whole widget.
    canvas_.TakeDirty();
    update();
}

void Surface::PaintControls(QImage& target)
{
    QPainter painter(&target);
    for (const auto& control : painted_) {
        control->Paint(painter, windowColour_);
    }
}

void Surface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Each exposed rectangle is copied straight from the picture; nothing is drawn anew.
    for (const QRect& rect : event->region()) {
        painter.drawImage(rect, picture_, rect);
    }
}

void Surface::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show builds the picture; later shows reuse it.
    if (!built_) {
        Rebuild();
    }
}

void Surface::mousePressEvent(QMouseEvent* event)
{
    EmitPress(event);
}

void Surface::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click comes as a press, so its second click is not lost.
    EmitPress(event);
}

void Surface::EmitPress(QMouseEvent* event)
{
    const auto button = ButtonOf(event->button());
    // Buttons other than left, right and middle are ignored.
    if (!button) {
        return;
    }
    const QPoint at = event->position().toPoint();
    emit MousePressed(*button, at.x(), at.y());
}

void Surface::FlushNow(const QRect& rect)
{
    // Paints the changed rectangle and pushes it to the screen before returning, without
    // dispatching any other event: input waits until the drawing handler is done.
    repaint(rect);
}

void Surface::ScheduleShow()
{
    // At most one ShowPending is queued at a time; marks made meanwhile grow the canvas's dirty
    // rectangle.
    if (showPending_) {
        return;
    }
    showPending_ = true;
    // The queued call runs only once control returns to the event loop, after the current handler.
    QMetaObject::invokeMethod(this, &Surface::ShowPending, Qt::QueuedConnection);
}

void Surface::ShowPending()
{
    showPending_ = false;
    // A FlushIfDue may already have taken the dirty rectangle, which leaves it empty here.
    const QRect rect = canvas_.TakeDirty();
    if (!rect.isEmpty()) {
        update(rect);
    }
}

}  // namespace vortane
