// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QByteArray>

#include "BmpWriter.h"

namespace vortane {

// The picture as a PNG file: 8-bit RGB, no interlacing, a resolution of 3937 pixels
// per metre (about 100 dpi), zlib's default compression.
QByteArray EncodePng(const PixelRows& rows);

}  // namespace vortane
