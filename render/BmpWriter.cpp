// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "BmpWriter.h"

#include <cstdint>
#include <new>

namespace vortane {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kBitsPerPixel = 24;
constexpr int kBytesPerPixel = 3;

// Little-endian fields written in place.
char* PutU16(char* out, std::uint16_t value)
{
    out[0] = static_cast<char>(value & 0xFF);
    out[1] = static_cast<char>((value >> 8) & 0xFF);
    return out + 2;
}

char* PutU32(char* out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        *out++ = static_cast<char>((value >> shift) & 0xFF);
    }
    return out;
}

int RowBytes(int width)
{
    return (width * kBytesPerPixel + 3) / 4 * 4;
}

}  // namespace

std::uint64_t BmpFileSize(int width, int height)
{
    return kFileHeaderSize + kInfoHeaderSize + static_cast<std::uint64_t>(RowBytes(width)) * static_cast<std::uint64_t>(height);
}

BmpFile::BmpFile(int width, int height) : width_(width), height_(height)
{
    const qsizetype size = kFileHeaderSize + kInfoHeaderSize + static_cast<qsizetype>(RowBytes(width)) * height;
    try {
        // The headers of an empty picture of this size, then the zero-filled rows.
        bytes_ = EncodeBmp24(PixelRows{nullptr, 0, width, 0});
        bytes_.resize(size, '\0');
    } catch (const std::bad_alloc&) {
        bytes_ = QByteArray();
        return;
    }
    // The two fields that depend on the height: the file size and the image size were written for
    // no rows; set them for the real height.
    char* out = bytes_.data();
    PutU32(out + 2, static_cast<std::uint32_t>(size));
    PutU32(out + kFileHeaderSize + 8, static_cast<std::uint32_t>(height));
    PutU32(out + kFileHeaderSize + 20, static_cast<std::uint32_t>(size - kFileHeaderSize - kInfoHeaderSize));
}

void BmpFile::SetRow(int y, const std::uint8_t* rgb)
{
    char* out = bytes_.data() + kFileHeaderSize + kInfoHeaderSize +
                static_cast<qsizetype>(RowBytes(width_)) * (height_ - 1 - y);
    for (int x = 0; x < width_; ++x) {
        *out++ = static_cast<char>(rgb[3 * x + 2]);
        *out++ = static_cast<char>(rgb[3 * x + 1]);
        *out++ = static_cast<char>(rgb[3 * x]);
    }
}

QByteArray EncodeBmp24(const PixelRows& rows)
{
    const int width = rows.width;
    const int height = rows.height;
    const int rowBytes = RowBytes(width);
    const auto pixelBytes = static_cast<std::uint32_t>(rowBytes) * static_cast<std::uint32_t>(height);
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;

    // Sized once and filled in place: a poster has hundreds of millions of bytes.
    QByteArray bytes(static_cast<qsizetype>(offset + pixelBytes), '\0');
    char* out = bytes.data();
    *out++ = 'B';
    *out++ = 'M';
    out = PutU32(out, offset + pixelBytes);
    out = PutU16(out, 0);  // reserved
    out = PutU16(out, 0);
    out = PutU32(out, offset);

    out = PutU32(out, kInfoHeaderSize);
    out = PutU32(out, static_cast<std::uint32_t>(width));
    out = PutU32(out, static_cast<std::uint32_t>(height));  // positive: bottom row first
    out = PutU16(out, 1);                                   // planes
    out = PutU16(out, kBitsPerPixel);
    out = PutU32(out, 0);  // no compression
    out = PutU32(out, pixelBytes);
    out = PutU32(out, 0);  // horizontal and vertical resolution: unspecified
    out = PutU32(out, 0);
    out = PutU32(out, 0);  // no palette
    out = PutU32(out, 0);

    for (int y = height - 1; y >= 0; --y) {
        const std::uint32_t* line = rows.first + static_cast<std::ptrdiff_t>(y) * rows.stride;
        char* row = out;
        for (int x = 0; x < width; ++x) {
            *row++ = static_cast<char>(line[x] & 0xFF);          // blue
            *row++ = static_cast<char>((line[x] >> 8) & 0xFF);   // green
            *row++ = static_cast<char>((line[x] >> 16) & 0xFF);  // red
        }
        out += rowBytes;  // the padding stays zero
    }
    return bytes;
}

}  // namespace vortane
