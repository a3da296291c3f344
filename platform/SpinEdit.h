// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QSpinBox>

namespace vortane {

// A spin edit whose text cannot be typed, pasted or cut: its value changes only through its
// up and down buttons and the Up and Down keys, one step at a time, within its range. While
// it is read-only every step is refused with the system beep (the buttons stay live so the
// refusal is heard).
class SpinEdit final : public QSpinBox {
    Q_OBJECT

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    // Read-only in the sense of the window's logic: steps beep instead of changing the value.
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return readOnly_; }

    void stepBy(int steps) override;

signals:
    // A step or key that was refused with a beep.
    void Refused();

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Refuse();

    bool readOnly_ = false;
};

}  // namespace vortane
