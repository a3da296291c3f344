// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PicturePreviewPane.h"

#include <QDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vortane {

namespace {

// This bounds both the fixed size of the picture label and the size that larger pictures are
// scaled down to.
constexpr int kPictureBoxSide = 160;  // the pane's picture area, square, in pixels
const char* const kNoPictureCaption = "Picture:";
const char* const kSizeCaption = " (%1x%2)";
const char* const kPreviewTitle = "Preview";  // the button and the window it opens

}  // namespace

PicturePreviewPane::PicturePreviewPane(QWidget* parent)
    : QWidget(parent),
      caption_(new QLabel(this)),
      picture_(new QLabel(this)),
      previewButton_(new QPushButton(QString::fromLatin1(kPreviewTitle), this))
{
    caption_->setObjectName(QStringLiteral("PictureCaption"));
    picture_->setObjectName(QStringLiteral("PictureView"));
    previewButton_->setObjectName(QStringLiteral("PreviewButton"));

    picture_->setFixedSize(kPictureBoxSide, kPictureBoxSide);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFrameShape(QFrame::StyledPanel);
    previewButton_->setAutoDefault(false);  // Enter in the dialog still means "Save"

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addWidget(picture_);
    layout->addWidget(previewButton_);
    layout->addStretch();

    connect(previewButton_, &QPushButton::clicked, this, &PicturePreviewPane::OpenPreviewWindow);
    // The pane starts empty, with the "Picture:" caption and a disabled button.
    Clear();
}

void PicturePreviewPane::ShowFile(const QString& path)
{
    const QFileInfo info(path);
    QImage image;
    // Only a regular file is read; for an empty path or a folder the image stays null and the pane
    // is cleared.
    if (info.isFile()) {
        QImageReader reader(path);
        // The format comes from the file's bytes, so a picture whose extension does not match its
        // content is still shown.
        reader.setDecideFormatFromContent(true);
        image = reader.read();
    }
    if (image.isNull()) {
        Clear();
        return;
    }
    image_ = image;
    // A 320 x 200 picture gives the caption " (320x200)".
    caption_->setText(QString::fromLatin1(kSizeCaption).arg(image_.width()).arg(image_.height()));
    QPixmap shown = QPixmap::fromImage(image_);
    // Only a picture larger than the box is shrunk, keeping its proportions; a 320 x 200 picture
    // is shown at 160 x 100, and a smaller one keeps its own size, centred.
    if (shown.width() > kPictureBoxSide || shown.height() > kPictureBoxSide) {
        shown = shown.scaled(kPictureBoxSide, kPictureBoxSide, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    }
    picture_->setPixmap(shown);
    previewButton_->setEnabled(true);
}

void PicturePreviewPane::Clear()
{
    image_ = QImage();
    caption_->setText(QString::fromLatin1(kNoPictureCaption));
    picture_->clear();
    previewButton_->setEnabled(false);
}

void PicturePreviewPane::OpenPreviewWindow()
{
    // There is nothing to open while the pane is cleared.
    if (image_.isNull()) {
        return;
    }
    // A dialog, so that Esc closes it; modal over the save dialog, like the dialog itself.
    QDialog previewWindow(window());
    previewWindow.setWindowTitle(QString::fromLatin1(kPreviewTitle));
    // The label, scroll area and layout are children of the stack dialog and go away with it when
    // this method returns.
    auto* view = new QLabel(&previewWindow);
    view->setObjectName(QStringLiteral("PreviewPicture"));
    view->setPixmap(QPixmap::fromImage(image_));
    auto* scroller = new QScrollArea(&previewWindow);
    scroller->setWidget(view);
    scroller->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(&previewWindow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);
    const int frame = 2 * scroller->frameWidth();
    // The window asks for the label's size hint, which follows the picture, plus the scroll area's
    // frame on each side; a frame width of 1 adds 2 pixels on each axis.
    previewWindow.resize(view->sizeHint() + QSize(frame, frame));
    previewWindow.exec();
}

}  // namespace vortane
