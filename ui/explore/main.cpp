// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// vortane-explore: the explorer window with a resizable view. --version prints the version
// and ends before any display is opened; other arguments are Qt's own (-platform, ...).
#include <QApplication>
#include <QSettings>
#include <cstdio>
#include <cstring>

#include "ExploreWindow.h"

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("vortane-explore " VORTANE_VERSION "\n", stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vortane-explore"));
    QApplication::setOrganizationName(QStringLiteral("vortane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.vortane.VortaneExplore"));
    // ~/.config/vortane/vortane-explore.conf: the last view, the window's place, the bookmarks.
    QSettings settings;
    vortane::ExploreWindow window(settings);
    window.show();
    return application.exec();
}
