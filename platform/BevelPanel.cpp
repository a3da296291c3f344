// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "BevelPanel.h"

#include <QPainter>

namespace vortane {

BevelPanel::BevelPanel(BevelStyle outer, BevelStyle inner, QWidget* parent)
    : QWidget(parent), outer_(outer), inner_(inner)
{
    setAutoFillBackground(true);
}

void BevelPanel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QColor background = palette().color(QPalette::Window);
    PaintedBevel(QString(), rect(), BevelShape::Box, outer_).Paint(painter, background);
    PaintedBevel(QString(), rect().adjusted(1, 1, -1, -1), BevelShape::Box, inner_).Paint(painter, background);
}

}  // namespace vortane
