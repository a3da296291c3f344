// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QPointer>

#include "InfoWindow.h"

class QLabel;
class QPushButton;

namespace vortane {

// The About window: the program's picture, name, version, the maker's notice and, below it,
// the licence and no-warranty notice.
class TAboutBox final : public InfoWindow {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* owner = nullptr);

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QPushButton* OKButton = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LicenceNotice = nullptr;
};

// The About window last created (cleared when it is freed).
extern QPointer<TAboutBox> AboutBox;

}  // namespace vortane
