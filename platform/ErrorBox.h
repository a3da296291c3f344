// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vortane {

// The application's title: the program's file name without its folder and without everything
// from its first "." on, every letter after the first in lower case, the first as it is
// ("vortane" for /usr/bin/vortane, "Vortane" for /opt/VORTANE).
QString ApplicationTitle(const QString& programFilePath);

// The message as the error box shows it: a full stop is added when the last character sorts
// after "." (a letter, a digit, "/", ...); messages ending in ".", ")", a blank and the like
// stay as they are.
QString WithFullStop(const QString& message);

// The application's default error box: the message with its full stop, the error icon, one OK
// button, captioned with the title of the running program. Modal; returns when OK is pressed.
void ShowApplicationError(QWidget* parent, const QString& message);

// Runs a handler the way the application's default error handler does: an exception that
// leaves it is shown in the error box over `parent`, and the program goes on with the state as
// the handler left it.
void RunReportingErrors(QWidget* parent, const std::function<void()>& handler);

}  // namespace vortane
