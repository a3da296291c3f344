// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "ImageCanvas.h"

namespace vortane {

// A picture control that is never shown: it holds a picture of its own size, created by the
// first use of its canvas and kept until the program ends.
class PictureHolder final : public QWidget {
    Q_OBJECT

public:
    explicit PictureHolder(QWidget* parent = nullptr);

    // The canvas of the picture; the first call creates a picture of the control's size.
    Canvas& PictureCanvas();
    // The picture, or nothing while it has not been created.
    const QImage* Picture() const;

    // Showing the control is refused: it stays hidden whatever asks.
    void setVisible(bool visible) override;

private:
    std::optional<ImageCanvas> canvas_;
};

}  // namespace vortane
