// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QProxyStyle>

namespace vortane {

// The application's style for a window's menu bar, with the keyboard behaviour of the desktop
// the window is modelled on: Alt pressed and released alone puts the keyboard in the menu bar,
// and the title that has the keyboard there (after Alt, or after its menu was closed with Esc)
// is drawn highlighted like the title of an open menu, so that the user sees where the arrow
// keys, Enter and Esc go.
class MenuBarStyle final : public QProxyStyle {
    Q_OBJECT

public:
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace vortane
