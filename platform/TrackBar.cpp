// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "TrackBar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

namespace vortane {

namespace {

// Thickness of the channel the thumb runs in, edges included.
constexpr int kChannelThickness = 6;
// How far the channel reaches past the thumb's centre at either end.
constexpr int kChannelOverhang = 2;

// A rectangle along the slider's axis from `a` to `b` (both included), `thickness` across,
// centred on `centre` across the axis.
QRect AlongAxis(bool horizontal, int a, int b, int centre, int thickness)
{
    const int across = centre - thickness / 2;
    return horizontal ? QRect(a, across, b - a + 1, thickness) : QRect(across, a, thickness, b - a + 1);
}

}  // namespace

TrackBar::TrackBar(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent)
{
    setSingleStep(1);
    if (orientation == Qt::Vertical) {
        // Minimum at the top; the wheel turned up moves the thumb up, towards it.
        setInvertedAppearance(true);
        setInvertedControls(true);
    }
    SetTickMarks(TickMarks::BottomRight);
}

void TrackBar::SetTickMarks(TickMarks side)
{
    tickSide_ = side;
    setTickPosition(side == TickMarks::TopLeft ? QSlider::TicksAbove : QSlider::TicksBelow);
}

void TrackBar::SetSelection(int start, int end)
{
    selStart_ = start;
    selEnd_ = end;
    update();
}

void TrackBar::keyPressEvent(QKeyEvent* event)
{
    // Qt ties Left and Right to the appearance, which reverses them on a slider with its
    // minimum at the top; here each key has one meaning whatever the orientation.
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QSlider::keyPressEvent(event);
        return;
    }
    triggerAction(action);
    event->accept();
}

void TrackBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);

    // Ticks from the style; the channel is drawn here, because the style's groove fills the
    // part before the thumb, which would read as a selection on every slider. A slider shows
    // a selection only where it has one.
    option.subControls = QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);

    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const bool horizontal = orientation() == Qt::Horizontal;
    const int handleLength = horizontal ? handle.width() : handle.height();
    const int span = (horizontal ? groove.width() : groove.height()) - handleLength;
    const int origin = (horizontal ? groove.left() : groove.top()) + handleLength / 2;
    const int centre = horizontal ? groove.center().y() : groove.center().x();
    const auto at = [&](int value) {
        return origin + QStyle::sliderPositionFromValue(minimum(), maximum(), value, span, option.upsideDown);
    };

    // The sunken channel: shadow on the top and left, highlight on the bottom and right.
    const QRect channel =
        AlongAxis(horizontal, origin - kChannelOverhang, origin + span + kChannelOverhang, centre, kChannelThickness);
    painter.fillRect(channel, palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(channel.topLeft(), channel.topRight());
    painter.drawLine(channel.topLeft(), channel.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(channel.bottomLeft(), channel.bottomRight());
    painter.drawLine(channel.topRight(), channel.bottomRight());

    const int from = std::max(selStart_, minimum());
    const int to = std::min(selEnd_, maximum());
    if (from < to) {
        const int a = std::min(at(from), at(to));
        const int b = std::max(at(from), at(to));
        painter.fillRect(AlongAxis(horizontal, a, b, centre, kChannelThickness - 2),
                         palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Highlight));
    }

    option.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

}  // namespace vortane
