// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <optional>
#include <string>

namespace vortane {

// What a window program's command line and environment decide before any display is opened.
// Qt ends a program that finds no display with an abort and a message about reinstalling it,
// which tells a user at a terminal (over ssh, say) nothing; these checks run first so that
// --help and --version answer anywhere and a missing display is said in one plain line.
struct ProgramText {
    const char* name;     // the program's name in its messages ("vortane-explore")
    const char* version;  // the project's version
    const char* usage;    // the whole --help text, ending in a line break
};

// The exit status when the program should end before opening a window: 0 after --help or
// --version (printed to standard output), 1 when there is no display to open a window on
// (one line on standard error). std::nullopt when the window may start. --help wins over
// --version when both are given. qtPlatformArgument: the program passes Qt's own -platform
// option on to Qt, so a -platform NAME on its command line names the platform too.
std::optional<int> ExitBeforeWindow(int argc, const char* const* argv, const ProgramText& text,
                                    bool qtPlatformArgument);

// Whether Qt will find something to draw on: a platform named by QT_QPA_PLATFORM (or by
// -platform where that reaches Qt), or an X display or a Wayland compositor named by the
// environment. Without any, the window cannot open.
bool HasDisplay(int argc, const char* const* argv, bool qtPlatformArgument);

}  // namespace vortane
