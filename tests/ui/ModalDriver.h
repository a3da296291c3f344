#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace vortane::test {

// Runs `action` on the next modal window as soon as it is shown, from the event loop that
// the modal window runs. Polls, since the window opens inside the call under test. If the
// window is still open afterwards (a check inside `action` failed), it is closed so that
// the call under test returns.
inline void WhenModalShown(std::function<void(QWidget*)> action, int attemptsLeft = 500)
{
    constexpr int kPollMs = 10;
    QTimer::singleShot(kPollMs, [action = std::move(action), attemptsLeft]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->isVisible()) {
            QPointer<QWidget> window(modal);
            action(modal);
            if (window && window->isVisible()) {
                window->close();
            }
        } else if (attemptsLeft > 0) {
            WhenModalShown(std::move(action), attemptsLeft - 1);
        }
    });
}

}  // namespace vortane::test
