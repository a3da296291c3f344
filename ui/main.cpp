// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The program's entry: the application object, the main window (shown at once, centred),
// the two information windows (hidden), then the event loop until the main window closes.
// The command line is not read, except for --help and --version, which print their text and
// end before any window or display is opened; without a display the program says so in one
// line and ends. The application object is given the program's name only.

#include <QApplication>
#include <QSettings>

#include "NameOnlyArguments.h"
#include "ProgramStart.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

namespace {

constexpr const char* kUsage =
    "Usage: vortane [--help | --version]\n"
    "The explorer window: the parameter plane of z -> z^n + c (n from 2 to 6) beside the Julia\n"
    "plane of a parameter picked with a right click. Press \"Start\" to draw both planes.\n"
    "It needs a graphical display (X11 or Wayland) and takes no other options.\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "See also vortane-explore(1), a resizable view for finding views, and vortane-render(1),\n"
    "which draws the same planes without a display.\n";

}  // namespace

int main(int argc, char** argv)
{
    const vortane::ProgramText text{"vortane", VORTANE_VERSION, kUsage};
    if (auto status = vortane::ExitBeforeWindow(argc, argv, text, false)) {
        return *status;
    }
    // The program keeps nothing between runs. Qt's file dialog would store its folder, history
    // and view in the user's Qt settings (~/.config/QtProject.conf) when it closes and start
    // from them the next time; the settings are sent to a folder that cannot exist, so nothing
    // is read or written (within a run the dialog still remembers its last folder).
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("/dev/null"));

    vortane::NameOnlyArguments arguments(argc, argv);
    QApplication application(arguments.Count(), arguments.Values());
    // Lets desktops (Wayland in particular) match the window to its installed menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.vortane.Vortane"));

    vortane::TForm1 form1;
    vortane::Form1 = &form1;
    form1.ShowCentred();

    vortane::TAboutBox aboutBox;
    vortane::AboutBox = &aboutBox;
    vortane::TAboutBox1 aboutBox1;
    vortane::AboutBox1 = &aboutBox1;

    return application.exec();
}
