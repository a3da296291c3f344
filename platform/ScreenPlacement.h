// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vortane {

// Moves a top-level window so that it stands centred on its screen's available area; one
// larger than that area is put at its top left instead (on each axis where it is larger).
void CentreOnScreen(QWidget* window);

// Where CentreOnScreen puts the top left of a window frame of this size.
QPoint PlacedFrame(const QSize& frameSize, const QRect& available);

}  // namespace vortane
