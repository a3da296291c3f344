// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ClipboardImage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QString>
#include <memory>

namespace vortane {

void CopyImageToClipboard(const QImage& picture)
{
    // A deep copy, so the clipboard keeps this picture even if `picture` wraps a buffer that
    // the next draw rewrites in place.
    QGuiApplication::clipboard()->setImage(picture.copy(), QClipboard::Clipboard);
}

void CopyImageToClipboard(const QImage& picture, const QString& text)
{
    auto data = std::make_unique<QMimeData>();
    data->setImageData(picture.copy());
    data->setText(text);
    // The clipboard takes ownership of the data.
    QGuiApplication::clipboard()->setMimeData(data.release(), QClipboard::Clipboard);
}

}  // namespace vortane
