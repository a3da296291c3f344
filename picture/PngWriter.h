// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QByteArray>
#include <string>
#include <vector>

#include "BmpWriter.h"

namespace vortane {

// A text chunk (tEXt) of a PNG file: a Latin-1 keyword of 1 to 79 characters and its text.
struct PngText {
    std::string key;
    std::string text;
};

// The picture as a PNG file: 8-bit RGB, no interlacing, a resolution of 3937 pixels
// per metre (about 100 dpi), zlib's default compression, and the text chunks before the pixels.
QByteArray EncodePng(const PixelRows& rows, const std::vector<PngText>& texts = {});

}  // namespace vortane
