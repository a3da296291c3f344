// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ExploreSaveDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace vortane {

namespace {

// Upper bounds for the spin boxes below; the lower bounds are set beside each range.
constexpr int kMaxSupersample = 8;
constexpr int kMaxSide = 65535;
constexpr int kMaxFilmFrames = 100000;
constexpr int kMaxFps = 240;

}  // namespace

// Drops one trailing ".png" in any letter case, then appends the frame counter: "/tmp/zoom.PNG"
// gives "/tmp/zoom-%04d.png", "shot" gives "shot-%04d.png", and "a.png.png" keeps one ".png"
// inside.
QString FilmFramePattern(const QString& file)
{
    QString stem = file;
    if (stem.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        stem.chop(4);
    }
    return stem + QStringLiteral("-%04d.png");
}

// The fields are made without a parent; adding them to the form layout below puts them under the
// dialog, which then owns them.
ExploreSaveDialog::ExploreSaveDialog(int width, int height, const QString& homeHalf, bool haveFfmpeg, QWidget* parent)
    : QDialog(parent),
      kind_(new QComboBox),
      width_(new QSpinBox),
      height_(new QSpinBox),
      supersample_(new QSpinBox),
      file_(new QLineEdit(QDir::home().filePath(QStringLiteral("vortane-explore.png")))),
      filmBox_(new QWidget),
      frames_(new QSpinBox),
      zoomFrom_(new QLineEdit(homeHalf)),
      video_(new QLineEdit),
      fps_(new QSpinBox)
{
    setWindowTitle(tr("Save Image"));
    // Fixed object names let each field be found by name with findChild, so renaming one changes
    // any such lookup.
    kind_->setObjectName(QStringLiteral("saveKind"));
    width_->setObjectName(QStringLiteral("saveWidth"));
    height_->setObjectName(QStringLiteral("saveHeight"));
    supersample_->setObjectName(QStringLiteral("saveSupersample"));
    file_->setObjectName(QStringLiteral("saveFile"));
    frames_->setObjectName(QStringLiteral("saveFrames"));
    zoomFrom_->setObjectName(QStringLiteral("saveZoomFrom"));
    video_->setObjectName(QStringLiteral("saveVideo"));
    fps_->setObjectName(QStringLiteral("saveFps"));

    kind_->addItem(tr("Picture"));
    kind_->addItem(tr("Zoom film"));
    // The ranges must come before the values: a spin box starts at 0 to 99, so setting 1100 first
    // would clamp it to 99. Here a caller's width of 1 becomes 2.
    width_->setRange(2, kMaxSide);
    height_->setRange(2, kMaxSide);
    supersample_->setRange(1, kMaxSupersample);
    width_->setValue(width);
    height_->setValue(height);
    frames_->setRange(2, kMaxFilmFrames);
    frames_->setValue(24);
    fps_->setRange(1, kMaxFps);
    fps_->setValue(30);

    auto* form = new QFormLayout(this);
    auto* browse = new QPushButton(tr("Browse..."));
    // The picker starts at the current file text; a cancelled picker returns an empty name, which
    // leaves the field as it was.
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString name = QFileDialog::getSaveFileName(this, tr("Save Image"), file_->text(), tr("PNG pictures (*.png)"));
        if (!name.isEmpty()) {
            file_->setText(name);
        }
    });
    form->addRow(tr("Save"), kind_);
    form->addRow(tr("Width (pixels)"), width_);
    form->addRow(tr("Height (pixels)"), height_);
    form->addRow(tr("Sub-pixels per side"), supersample_);
    form->addRow(tr("File"), file_);
    form->addRow(QString(), browse);

    // The film's own options: it zooms from the first half-width to the view's.
    auto* film = new QFormLayout(filmBox_);
    film->setContentsMargins(0, 0, 0, 0);
    film->addRow(tr("Frames"), frames_);
    film->addRow(tr("First half-width"), zoomFrom_);
    auto* named = new QLabel(tr("The frames are named after the file: NAME-0000.png, NAME-0001.png, ..."));
    named->setWordWrap(true);
    film->addRow(named);
    video_->setPlaceholderText(tr("none, or a name ending in .mp4, .webm or .mkv"));
    film->addRow(tr("Video (optional)"), video_);
    film->addRow(tr("Frames per second"), fps_);
    // Disabling the video field also empties the video in Choice(), so a film without ffmpeg is
    // written as PNG frames only.
    if (!haveFfmpeg) {
        video_->setEnabled(false);
        fps_->setEnabled(false);
        auto* missing = new QLabel(tr("No video: the ffmpeg program was not found on the PATH (Debian package "
                                      "ffmpeg). The frames are saved as PNG pictures."));
        missing->setObjectName(QStringLiteral("saveNoFfmpeg"));
        missing->setWordWrap(true);
        film->addRow(missing);
    }
    // All film rows sit in one widget, so ShowKind hides or shows them together.
    form->addRow(filmBox_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The first entry was added before this connection, so that selection sent no signal here; the
    // explicit ShowKind call sets the initial visibility.
    connect(kind_, &QComboBox::currentIndexChanged, this, &ExploreSaveDialog::ShowKind);
    ShowKind();
}

void ExploreSaveDialog::ShowKind()
{
    // Index 1 is "Zoom film" by the addItem order; Choice() uses the same test.
    filmBox_->setVisible(kind_->currentIndex() == 1);
    // The dialog is resized to its content, so it also shrinks when the film rows are hidden.
    adjustSize();
}

SaveChoice ExploreSaveDialog::Choice() const
{
    SaveChoice choice;
    choice.width = width_->value();
    choice.height = height_->value();
    choice.supersample = supersample_->value();
    choice.file = file_->text();
    choice.film = kind_->currentIndex() == 1;
    choice.frames = frames_->value();
    // The half-width is passed on as text, only trimmed; this dialog does not check that it is a
    // number.
    choice.zoomFrom = zoomFrom_->text().trimmed();
    choice.video = video_->isEnabled() ? video_->text().trimmed() : QString();
    choice.fps = fps_->value();
    return choice;
}

}  // namespace vortane
