// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PictureHolder.h"

namespace vortane {

PictureHolder::PictureHolder(QWidget* parent) : QWidget(parent)
{
    QWidget::setVisible(false);
}

Canvas& PictureHolder::PictureCanvas()
{
    // The picture is created once, at the control's size at that moment; a later resize of the
    // control leaves its size unchanged.
    if (!canvas_) {
        canvas_.emplace(width(), height(), clWhite);
    }
    return *canvas_;
}

const QImage* PictureHolder::Picture() const
{
    // This stays null until PictureCanvas has been called for the first time.
    return canvas_ ? &canvas_->Image() : nullptr;
}

void PictureHolder::setVisible(bool /*visible*/)
{
    QWidget::setVisible(false);
}

}  // namespace vortane
