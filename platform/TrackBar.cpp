#include "TrackBar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

namespace vortane {

namespace {

// Thickness of the selection bar drawn along the channel.
constexpr int kSelectionThickness = 4;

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

    // Channel and ticks first, then the selection in the channel, then the thumb on top.
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);

    const int from = std::max(selStart_, minimum());
    const int to = std::min(selEnd_, maximum());
    if (from < to) {
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        const bool horizontal = orientation() == Qt::Horizontal;
        const int handleLength = horizontal ? handle.width() : handle.height();
        const int span = (horizontal ? groove.width() : groove.height()) - handleLength;
        const int origin = (horizontal ? groove.left() : groove.top()) + handleLength / 2;
        const auto at = [&](int value) {
            return origin + QStyle::sliderPositionFromValue(minimum(), maximum(), value, span, option.upsideDown);
        };
        const int a = std::min(at(from), at(to));
        const int b = std::max(at(from), at(to));
        const QRect bar = horizontal
                              ? QRect(a, groove.center().y() - kSelectionThickness / 2, b - a + 1, kSelectionThickness)
                              : QRect(groove.center().x() - kSelectionThickness / 2, a, kSelectionThickness, b - a + 1);
        painter.fillRect(bar, palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Highlight));
    }

    option.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

}  // namespace vortane
