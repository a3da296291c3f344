// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QWidget>

#include "ExploreView.h"
#include "LogColouring.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vortane {

// The explorer's side panel: the fields of the view (each number as its shortest exact
// decimal; Enter in any field applies them all), the navigation and output buttons, the
// colouring, the Julia pane with its parameter, and the bookmarks.
class ColouringPanel;

class ExplorePanel final : public QWidget {
    Q_OBJECT

public:
    explicit ExplorePanel(QWidget* parent = nullptr);

    void ShowPlace(const ExplorePlace& place);
    ExploreFields Fields() const;

    QLineEdit* degree = nullptr;
    QLineEdit* centreX = nullptr;
    QLineEdit* centreY = nullptr;
    QLineEdit* half = nullptr;
    QLineEdit* limit = nullptr;
    // The limit follows the depth of the view (typing a limit turns it off).
    QCheckBox* autoLimit = nullptr;
    QLineEdit* colors = nullptr;
    QLineEdit* channels = nullptr;
    QLabel* plane = nullptr;
    QPushButton* back = nullptr;
    QPushButton* forward = nullptr;
    QPushButton* home = nullptr;
    QPushButton* stop = nullptr;
    QComboBox* colouring = nullptr;  // the colouring's kind, ColouringKind as its data
    ColouringPanel* colours = nullptr;  // the gradient colourings' controls
    // Live antialiasing: the sub-pixels per side the finished view is drawn again with (1: off).
    QComboBox* antialias = nullptr;
    QLabel* julia = nullptr;       // the Julia pane's picture
    QLabel* parameter = nullptr;   // the parameter it shows
    QPushButton* openJulia = nullptr;
    QPushButton* save = nullptr;
    QPushButton* copy = nullptr;
    QPushButton* paste = nullptr;
    QPushButton* bookmark = nullptr;
    QComboBox* bookmarks = nullptr;
    QAction* importBookmarks = nullptr;
    QAction* exportBookmarks = nullptr;

    // The Julia pane's side in logical pixels.
    static constexpr int kJuliaSide = 200;

signals:
    void FieldsEntered();
};

}  // namespace vortane
