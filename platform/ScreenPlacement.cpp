// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vortane {

QPoint PlacedFrame(const QSize& frameSize, const QRect& available)
{
    QRect frame(QPoint(0, 0), frameSize);
    frame.moveCenter(available.center());
    // A window larger than the available area (a high scale factor on a small screen) keeps
    // its top left on it, so that its title bar and menu bar can be reached.
    if (frame.width() > available.width()) {
        frame.moveLeft(available.left());
    }
    if (frame.height() > available.height()) {
        frame.moveTop(available.top());
    }
    return frame.topLeft();
}

void CentreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // A window's position is that of its frame; before a window manager has decorated the
    // window, the frame is the client area itself.
    window->move(PlacedFrame(window->frameGeometry().size(), screen->availableGeometry()));
}

}  // namespace vortane
