// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace vortane {

// What Save Image is asked to write: one picture, or a zoom film into the view.
struct SaveChoice {
    int width = 2;
    int height = 2;
    int supersample = 1;
    QString file;  // the picture, or the name the film's frames are named after
    bool film = false;
    int frames = 24;
    QString zoomFrom;  // the first frame's half-width, as typed
    QString video;     // empty: frames only
    int fps = 30;
};

// The Save Image dialog: the size, the sub-pixels per side and the file; for a zoom film also
// the number of frames, the first frame's half-width and, when the ffmpeg program is on the
// PATH, an optional video (the dialog says so when it is not).
class ExploreSaveDialog final : public QDialog {
    Q_OBJECT

public:
    ExploreSaveDialog(int width, int height, const QString& homeHalf, bool haveFfmpeg, QWidget* parent);
    SaveChoice Choice() const;

private:
    void ShowKind();

    QComboBox* kind_;
    QSpinBox* width_;
    QSpinBox* height_;
    QSpinBox* supersample_;
    QLineEdit* file_;
    QWidget* filmBox_;
    QSpinBox* frames_;
    QLineEdit* zoomFrom_;
    QLineEdit* video_;
    QSpinBox* fps_;
};

// The frame names of a film saved as `file`: its name without ".png", then "-%04d.png" (a
// name with a '%' of its own has no pattern the renderer takes; the caller refuses it).
QString FilmFramePattern(const QString& file);

}  // namespace vortane
