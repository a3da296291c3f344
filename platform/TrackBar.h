// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QSlider>

namespace vortane {

// Which side of the channel the tick marks stand on.
enum class TickMarks { TopLeft, BottomRight };

// A slider with tick marks every `Frequency` positions, a line size of 1, its minimum at the
// top when vertical, and a selection range shown in its channel. Its keys work alike in both
// orientations: Left and Up step towards the minimum, Right and Down towards the maximum,
// Page Up and Page Down by a page, Home and End go to the ends.
class TrackBar final : public QSlider {
    Q_OBJECT

public:
    explicit TrackBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    void SetTickMarks(TickMarks side);
    TickMarks TickSide() const { return tickSide_; }

    void SetSelection(int start, int end);
    int SelStart() const { return selStart_; }
    int SelEnd() const { return selEnd_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TickMarks tickSide_ = TickMarks::BottomRight;
    int selStart_ = 0;
    int selEnd_ = 0;
};

}  // namespace vortane
