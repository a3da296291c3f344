// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QImage>

namespace vortane::test {

// A picture whose every row and column differs, so a flipped, shifted or channel-swapped copy
// cannot pass for it.
inline QImage MakeTestPicture(int width = 200, int height = 200)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (y * 5 + x * 3) & 0xFF, (x ^ (y * 3)) & 0xFF));
        }
    }
    return picture;
}

}  // namespace vortane::test
