// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QPushButton;

namespace vortane {

// The preview beside the save dialog's file list. For an existing picture file it shows the
// picture scaled to fit, its size as " (WxH)" and an enabled "Preview" button that opens the
// picture in a window titled "Preview" (Esc closes it). For anything else it shows "Picture:"
// and disables the button.
class PicturePreviewPane : public QWidget {
    Q_OBJECT

public:
    explicit PicturePreviewPane(QWidget* parent = nullptr);

    // Shows the file at `path` (the dialog's current item); an empty path, a folder or a file
    // that is no readable picture clear the pane.
    void ShowFile(const QString& path);

private:
    void Clear();
    void OpenPreviewWindow();

    QLabel* caption_;
    QLabel* picture_;
    QPushButton* previewButton_;
    QImage image_;
};

}  // namespace vortane
