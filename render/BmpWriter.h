// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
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

// The largest BMP file the renderer makes: a BMP's sizes are 32-bit fields, and the file is
// laid out from the bottom row up, so it is assembled in memory while the rows come from the
// top. 16384 x 16384 pixels are 768 MiB; larger pictures are written as PNG.
inline constexpr int kMaxBmpSide = 16384;

// The size in bytes of the BMP file of a picture of width x height pixels.
std::uint64_t BmpFileSize(int width, int height);

// A BMP file (the layout of EncodeBmp24) of a known size whose rows are set in any order,
// each into its place, from 8-bit red, green, blue bytes.
class BmpFile {
public:
    // IsNull() tells when the file's memory could not be had.
    BmpFile(int width, int height);
    bool IsNull() const { return bytes_.isEmpty(); }
    // Row y (0 = top) from width * 3 bytes.
    void SetRow(int y, const std::uint8_t* rgb);
    const QByteArray& Bytes() const { return bytes_; }

private:
    int width_ = 0;
    int height_ = 0;
    QByteArray bytes_;
};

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
