// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QWidget>

#include "PaintedControls.h"

namespace vortane {

// A panel framed by two bevels, an outer and an inner one, in the window's colour.
class BevelPanel final : public QWidget {
    Q_OBJECT

public:
    BevelPanel(BevelStyle outer, BevelStyle inner, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BevelStyle outer_;
    BevelStyle inner_;
};

}  // namespace vortane
