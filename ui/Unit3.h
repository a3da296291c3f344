// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QPointer>

#include "InfoWindow.h"

class QPushButton;
class QTextEdit;

namespace vortane {

// The Comments window: an editable note about the program, fresh from the layout at every
// opening.
class TAboutBox1 final : public InfoWindow {
    Q_OBJECT

public:
    explicit TAboutBox1(QWidget* owner = nullptr);

    QPushButton* OKButton = nullptr;
    QTextEdit* RichEdit1 = nullptr;
};

// The note's six lines, the last one empty.
extern const char* const kCommentsText;

// The Comments window last created (cleared when it is freed).
extern QPointer<TAboutBox1> AboutBox1;

}  // namespace vortane
