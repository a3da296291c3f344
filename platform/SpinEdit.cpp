// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "SpinEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace vortane {

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent)
{
    setSingleStep(1);
    setWrapping(false);
    setKeyboardTracking(false);
    // The editor takes no text: typing, pasting and cutting are refused.
    lineEdit()->setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void SpinEdit::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    update();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    if (readOnly_) {
        return StepUpEnabled | StepDownEnabled;
    }
    return QSpinBox::stepEnabled();
}

void SpinEdit::stepBy(int steps)
{
    if (readOnly_) {
        Refuse();
        return;
    }
    // One position per step, whatever asked for more.
    QSpinBox::stepBy(steps > 0 ? 1 : (steps < 0 ? -1 : 0));
}

void SpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        QSpinBox::keyPressEvent(event);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->accept();
        return;
    default:
        break;
    }
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        event->accept();
        Refuse();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void SpinEdit::wheelEvent(QWheelEvent* event)
{
    // Only the buttons and the arrow keys step the value.
    event->ignore();
}

void SpinEdit::Refuse()
{
    QApplication::beep();
    emit Refused();
}

}  // namespace vortane
