// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The program's entry: the application object, the main window (shown at once, centred),
// the two information windows (hidden), then the event loop until the main window closes.
// The command line is not read, except for --version, which prints the version and ends
// before any window or display is opened: the application object is given the program's name
// only.

#include <QApplication>
#include <QSettings>
#include <cstdio>
#include <cstring>

#include "NameOnlyArguments.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

namespace {

bool AsksForVersion(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (AsksForVersion(argc, argv)) {
        std::fputs("vortane " VORTANE_VERSION "\n", stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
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
