// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QGroupBox>
#include <QRect>

namespace vortane {

// A captioned frame drawn as a classic group box: an etched rectangle whose top line runs
// through the middle of the caption's line, and the caption on that line at the left, on
// the window's colour, breaking the line behind it. Controls placed below the caption's
// line stay clear of both.
class GroupFrame final : public QGroupBox {
    Q_OBJECT

public:
    // Where the caption starts, from the frame's left edge.
    static constexpr int kCaptionIndent = 8;

    explicit GroupFrame(const QString& title, QWidget* parent = nullptr);

    // The row of the frame's top line (shadow colour), relative to the frame.
    int FrameTop() const;
    // The caption's cell, relative to the frame (empty without a caption).
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vortane
