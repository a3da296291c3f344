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
        if (window == nullptr || !window->isVisible() || window == last_) {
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
