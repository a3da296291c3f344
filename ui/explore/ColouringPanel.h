// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "ColourChoice.h"
#include "Gradient.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vortane {

// The explorer's colouring controls beside the colouring's kind: the gradient (the built-in
// ones drawn as strips, gradient files read with "From file..." and the editor's), density
// with its scale, the offset along the gradient, the interior colour and the shading. Each
// field takes what the renderer's option of the same name takes (SetColourOption), its
// message when refused; every accepted change says ChoiceChanged. The controls are rows of
// the form they are given, so that they line up with the panel's other fields.
class ColouringPanel final : public QObject {
    Q_OBJECT

public:
    ColouringPanel(QFormLayout* form, QObject* parent);

    // The choice the controls show, with `kind` as its kind.
    ColourChoice Choice(ColouringKind kind) const;
    // Shows a choice (its gradient added to the list when it is a file not yet there); no
    // ChoiceChanged. False with the reader's message when its gradient file cannot be read
    // (the gradient then stays as it was).
    bool ShowChoice(const ColourChoice& choice, QString* problem = nullptr);
    // Shows the rows only for the gradient colourings (the panel keeps its height for the
    // palette and the log bands) and enables the controls that mean something for the kind.
    void FollowKind(ColouringKind kind);
    // Reads a gradient file and chooses it; false with the reader's message when it is refused.
    bool LoadGradientFile(const QString& path);
    // The gradient chosen, as read.
    const Gradient& ChosenGradient() const { return gradient_; }
    // Asks for a gradient file's name ("From file..."); a test may set its own.
    void SetFileAsker(std::function<QString()> ask) { askFile_ = std::move(ask); }
    // Asks for the interior colour; a test may set its own (an invalid colour: cancelled).
    void SetColourAsker(std::function<QColor(QColor)> ask) { askColour_ = std::move(ask); }

    QComboBox* gradient = nullptr;
    QPushButton* editGradient = nullptr;
    QLineEdit* density = nullptr;
    QComboBox* scale = nullptr;
    QLineEdit* offset = nullptr;
    QPushButton* interior = nullptr;
    QLineEdit* shade = nullptr;

    // The size of a gradient's strip in the list.
    static constexpr int kStripWidth = 64;
    static constexpr int kStripHeight = 14;

signals:
    void ChoiceChanged();
    // A value or a gradient file was refused: the message says why.
    void Refused(const QString& message);

private:
    void ShowFields();
    void FieldEntered(QLineEdit* field, const char* option);
    void GradientPicked(int index);
    int AddGradientItem(const Gradient& gradient, const QString& key);
    void ShowInterior();

    QFormLayout* form_;
    std::vector<QWidget*> rows_;  // the rows' labels
    ColourChoice choice_;  // everything but the kind
    Gradient gradient_;
    int shownGradient_ = 0;
    std::function<QString()> askFile_;
    std::function<QColor(QColor)> askColour_;
};

}  // namespace vortane
