// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

class QImage;
class QString;

namespace vortane {

// Puts a copy of the picture on the system clipboard as an image, replacing whatever was there
// (text included). Later drawing into `picture` does not change what the clipboard holds.
void CopyImageToClipboard(const QImage& picture);

// The same, with a plain-text flavour beside the image: a program that pastes pictures takes
// the image, one that pastes text takes `text`.
void CopyImageToClipboard(const QImage& picture, const QString& text);

}  // namespace vortane
