// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace vortane {

// The picture save dialog's filter: pairs of description and patterns separated by "|".
inline constexpr char kPictureSaveFilter[] =
    "All (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
    "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";

// Turns a "description|patterns|description|patterns..." filter (patterns separated by ";")
// into Qt name filters, "description (pattern pattern ...)", one per pair. A pattern list in
// parentheses at the end of a description is replaced by the pair's own patterns.
QStringList QtNameFilters(const QString& barSeparatedFilter);

// The save dialog for the Julia picture: Qt's own (not the native) file dialog in save mode,
// the first filter entry selected on opening, no default extension, no question before an
// existing file is replaced, and a picture preview beside the file list. It keeps the name
// confirmed last and shows it the next time it opens.
class PictureSaveDialog {
public:
    explicit PictureSaveDialog(QWidget* owner,
                               const QString& filter = QString::fromLatin1(kPictureSaveFilter));

    // Shows the dialog modally over the owner. True when the user confirms a name, false when
    // the user cancels (the remembered name then stays as it was).
    bool Execute();

    // The name confirmed last, with its full path, exactly as chosen; empty before the first.
    QString FileName() const { return fileName_; }

private:
    QPointer<QWidget> owner_;
    QStringList nameFilters_;
    QString fileName_;
};

}  // namespace vortane
