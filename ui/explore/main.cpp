// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// vortane-explore: the explorer window with a resizable view. --help and --version print
// their text and end before any display is opened, and without a display the program says so
// in one line; other arguments are Qt's own (-platform, ...).
#include <QApplication>
#include <QIcon>
#include <QSettings>

#include "ExploreWindow.h"
#include "ProgramStart.h"

namespace {

constexpr const char* kUsage =
    "Usage: vortane-explore [--help | --version] [Qt options such as -platform NAME]\n"
    "One resizable view of the parameter or Julia plane of z -> z^n + c (n from 2 to 6): the\n"
    "wheel zooms about the cursor, a left drag moves, a right drag draws a box to show, and a\n"
    "Julia pane follows the cursor. It needs a graphical display (X11 or Wayland).\n"
    "The last view, the window's place and the bookmarks are kept in\n"
    "~/.config/vortane/vortane-explore.conf.\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "See also vortane(1) and vortane-render(1), which draws any view without a display.\n";

}  // namespace

int main(int argc, char** argv)
{
    const vortane::ProgramText text{"vortane-explore", VORTANE_VERSION, kUsage};
    if (auto status = vortane::ExitBeforeWindow(argc, argv, text, true)) {
        return *status;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vortane-explore"));
    QApplication::setOrganizationName(QStringLiteral("vortane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.vortane.VortaneExplore"));
    // The package's icon, as the menu entry shows it.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vortane-explore/icon.png")));
    // ~/.config/vortane/vortane-explore.conf: the last view, the window's place, the bookmarks.
    QSettings settings;
    vortane::ExploreWindow window(settings);
    window.show();
    return application.exec();
}
