#pragma once

#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>

namespace vortane {

// Rows of 32-bit pixels laid out as 0xffRRGGBB (Qt's QRgb): row y starts at
// first + y * stride. Lets pictures that are not QImages be encoded without Qt Gui.
struct PixelRows {
    const std::uint32_t* first = nullptr;
    std::ptrdiff_t stride = 0;  // in pixels
    int width = 0;
    int height = 0;
};

// The picture as an uncompressed Windows BMP file: 14-byte file header, 40-byte info header,
// 24 bits per pixel (blue, green, red), rows from the bottom up, each padded to 4 bytes.
// A 200 x 200 picture gives 120054 bytes.
QByteArray EncodeBmp24(const PixelRows& rows);

// The same for a QImage of any format. Inline, so that programs that never encode a QImage
// do not need Qt Gui at all.
inline QByteArray EncodeBmp24(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    return EncodeBmp24(PixelRows{reinterpret_cast<const std::uint32_t*>(image.constBits()),
                                 image.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t)), image.width(),
                                 image.height()});
}

}  // namespace vortane
