// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QDialog>

class QPushButton;

namespace vortane {

class BevelPanel;

// What the two information windows share: a fixed dialog frame of client size 298 x 213
// with a close box and no minimise or maximise box, centred on the screen when shown, the
// framed panel `Panel1` and the default button "OK", which closes the window with result 1.
class InfoWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 298;
    static constexpr int kClientHeight = 213;

    InfoWindow(const QString& caption, QWidget* owner);

    BevelPanel* Panel1 = nullptr;

protected:
    // Adds "OK"; called by each window at its place in the creation order.
    QPushButton* CreateOkButton();
    void showEvent(QShowEvent* event) override;
};

}  // namespace vortane
