// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>

namespace vortane::test {

// Whether a shown window is ready for input: it is the active window and the keyboard focus
// is inside it (unless nothing in it takes focus). Showing, activating and focusing are
// separate events; under load a test could otherwise look while the focus is still on the
// window underneath.
inline bool ReadyForInput(QWidget* window)
{
    if (!window->isVisible() || !window->isActiveWindow()) {
        return false;
    }
    const QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus->window() == window) {
        return true;
    }
    const auto children = window->findChildren<QWidget*>();
    return std::none_of(children.begin(), children.end(), [](const QWidget* child) {
        return child->isVisible() && child->isEnabled() && child->focusPolicy() != Qt::NoFocus;
    });
}

// Runs `action` on the next modal window as soon as it is shown and ready for input, from the
// event loop that the modal window runs. Polls, since the window opens inside the call under
// test (for up to a minute: the machine may be busy). If the window is still open afterwards
// (a check inside `action` failed), it is closed so that the call under test returns.
inline void WhenModalShown(std::function<void(QWidget*)> action, int attemptsLeft = 6000)
{
    constexpr int kPollMs = 10;
    QTimer::singleShot(kPollMs, [action = std::move(action), attemptsLeft]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && ReadyForInput(modal)) {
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

namespace vortane::test {

// For as long as it lives, runs `action` on every modal window of type Window that opens,
// once per window, in the event loop that window runs; counts them. A window still open
// after its action (a check inside the action failed) is closed.
template <class Window>
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(Window*)> action) : action_(std::move(action))
    {
        constexpr int kPollMs = 10;
        timer_.setInterval(kPollMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    int Handled() const { return handled_; }

private:
    void Poll()
    {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (window == nullptr || !ReadyForInput(window) || window == last_) {
            return;
        }
        last_ = window;
        ++handled_;
        action_(window);
        if (last_ && last_->isVisible()) {
            last_->close();
        }
    }

    std::function<void(Window*)> action_;
    QTimer timer_;
    QPointer<Window> last_;
    int handled_ = 0;
};

}  // namespace vortane::test
