// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QString>

#include <stdexcept>

namespace vortane {

// An error the platform layer raises inside a handler (a file that cannot be created, a write
// that stops part of the way). Handlers let it pass; the window's handler wrapper shows it in
// the application's error box and the program goes on.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }

    // The message exactly as raised, without the full stop the error box adds.
    const QString& Message() const noexcept { return message_; }

private:
    QString message_;
};

}  // namespace vortane
