#pragma once

#include <QByteArray>
#include <QImage>

namespace vortane {

// The image as an uncompressed Windows BMP file: 14-byte file header, 40-byte info header,
// 24 bits per pixel (blue, green, red), rows from the bottom up, each padded to 4 bytes.
// A 200 x 200 image gives 120054 bytes.
QByteArray EncodeBmp24(const QImage& image);

}  // namespace vortane
