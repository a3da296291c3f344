// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PngWriter.h"

#include <png.h>
#include <vector>

namespace vortane {

namespace {

// About 100 dots per inch: the resolution Qt gives a new picture, kept so that files stay the
// same, byte for byte, as when the renderer wrote them through Qt.
constexpr png_uint_32 kPixelsPerMetre = 3937;

void Append(png_structp png, png_bytep data, png_size_t length)
{
    auto* bytes = static_cast<QByteArray*>(png_get_io_ptr(png));
    bytes->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void Flush(png_structp) {}

}  // namespace

QByteArray EncodePng(const PixelRows& rows)
{
    QByteArray bytes;
    // One row at a time as red, green, blue bytes; made before the error jump point, whose
    // long jump would skip the destructor of anything made after it.
    std::vector<png_byte> row(static_cast<std::size_t>(rows.width) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, Append, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width), static_cast<png_uint_32>(rows.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, kPixelsPerMetre, kPixelsPerMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);

    for (int y = 0; y < rows.height; ++y) {
        const std::uint32_t* line = rows.first + static_cast<std::ptrdiff_t>(y) * rows.stride;
        for (int x = 0; x < rows.width; ++x) {
            row[3 * static_cast<std::size_t>(x)] = static_cast<png_byte>((line[x] >> 16) & 0xFF);
            row[3 * static_cast<std::size_t>(x) + 1] = static_cast<png_byte>((line[x] >> 8) & 0xFF);
            row[3 * static_cast<std::size_t>(x) + 2] = static_cast<png_byte>(line[x] & 0xFF);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

}  // namespace vortane
