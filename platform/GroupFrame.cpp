// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "GroupFrame.h"

#include <QFontMetrics>
#include <QPainter>

#include "PaintedControls.h"

namespace vortane {

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

int GroupFrame::FrameTop() const
{
    // The middle of the caption's line, less one so that the etched pair of lines sits on it.
    return fontMetrics().height() / 2 - 1;
}

QRect GroupFrame::CaptionRect() const
{
    if (title().isEmpty()) {
        return QRect();
    }
    const QFontMetrics metrics = fontMetrics();
    return QRect(kCaptionIndent, 0, metrics.horizontalAdvance(title()), metrics.height());
}

void GroupFrame::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The etched frame: a highlight rectangle one pixel to the lower right, the shadow
    // rectangle over it.
    const QRect frame(0, FrameTop(), width() - 1, height() - FrameTop() - 1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(kBevelHighlight);
    painter.drawRect(frame.translated(1, 1).adjusted(0, 0, -1, -1));
    painter.setPen(kBevelShadow);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));

    const QRect caption = CaptionRect();
    if (caption.isEmpty()) {
        return;
    }
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption.left(), caption.top() + fontMetrics().ascent(), title());
}

}  // namespace vortane
