// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

#include "Gradient.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vortane {

// Edits a gradient's stops: add, move (a new position), delete and recolour them, with a
// strip of the gradient as the pictures get it, kept up to date. A picture's colouring names
// its gradient by a file, so Apply and OK save an edited gradient to a gradient file first
// (asking for its name when it has none) and then say Applied with the file's name; Cancel
// leaves everything as it was.
class GradientEditor final : public QDialog {
    Q_OBJECT

public:
    // `file`: the gradient file the gradient was read from, if any (saving then writes it).
    GradientEditor(const Gradient& gradient, const QString& file, QWidget* parent = nullptr);

    const Gradient& Edited() const { return gradient_; }
    // The stop selected, -1 for none.
    int Selected() const;
    void Select(int index);

    // A new stop halfway between the selected stop and the next one (the one before it when
    // the last is selected), in the colour the gradient has there; it becomes the selected
    // stop. Refused (-1) when the gradient has the most stops it may have or the two are at
    // the same position.
    int AddStop();
    // Moves stop `index` to `position` (0..kStopOne), keeping the stops in order (a moved
    // stop goes after the stops already at its new position); returns its new index, -1 when
    // refused (no such stop or a position outside 0..1).
    int MoveStop(int index, std::uint32_t position);
    // Removes stop `index`; false when it is no stop or only kMinStops remain.
    bool DeleteStop(int index);
    // Gives stop `index` a new colour; false when there is no such stop.
    bool RecolourStop(int index, Colour colour);
    // Writes the gradient to a gradient file (through the safe write: an existing file is
    // replaced only once the new one is complete); the error's text when it cannot.
    std::optional<QString> SaveTo(const QString& path);
    // The file the gradient was last read from or saved to.
    const QString& File() const { return file_; }
    // The stops differ from what the file holds (or there is no file).
    bool Unsaved() const { return unsaved_; }
    // Saves when needed (asking for a name when there is none), then says Applied; false when
    // the name was not given or the file not written (the message is shown).
    bool Apply();

    // How the names of a file to save and a stop's colour are asked for; tests set their own.
    void SetFileAsker(std::function<QString()> ask) { askFile_ = std::move(ask); }
    void SetColourAsker(std::function<QColor(QColor)> ask) { askColour_ = std::move(ask); }

    QLabel* preview = nullptr;
    QListWidget* stops = nullptr;
    QLineEdit* position = nullptr;
    QPushButton* colour = nullptr;
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* save = nullptr;
    QDialogButtonBox* buttons = nullptr;
    QLabel* message = nullptr;

    static constexpr int kPreviewWidth = 320;
    static constexpr int kPreviewHeight = 24;

signals:
    // The gradient file the view is to use now.
    void Applied(const QString& file);

private:
    void Changed(int select);
    void ShowStops(int select);
    void PositionEntered();

    Gradient gradient_;
    QString file_;
    bool unsaved_ = false;
    std::function<QString()> askFile_;
    std::function<QColor(QColor)> askColour_;
};

}  // namespace vortane
