// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PngRowEncoder.h"

#include "PngMessages.h"

#include <png.h>

namespace vortane {

namespace {

void NoFlush(png_structp) {}

void WriteBytes(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<PngRowEncoder*>(png_get_io_ptr(png))->Deliver(reinterpret_cast<const char*>(data), length);
}

// The header and text chunks; false when libpng failed.
bool StartFile(png_structp png, png_infop info, void* encoder, png_uint_32 width, png_uint_32 height, png_textp chunks,
               int chunkCount, png_uint_32 pixelsPerMetre)
{
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, encoder, WriteBytes, NoFlush);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, pixelsPerMetre, pixelsPerMetre, PNG_RESOLUTION_METER);
    if (chunkCount > 0) {
        png_set_text(png, info, chunks, chunkCount);
    }
    png_write_info(png, info);
    return true;
}

}  // namespace

// libpng reports errors by a long jump back to setjmp: each step below sets its own jump
// point, and nothing between the jump point and libpng's call has a destructor to skip.
PngRowEncoder::PngRowEncoder(int width, int height, const std::vector<PngText>& texts, ByteSink sink,
                             std::uint32_t pixelsPerMetre)
    : sink_(std::move(sink))
{
    // The text chunks' fields point into `texts`, which outlives png_write_info.
    std::vector<png_text> chunks(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
        chunks[i].key = const_cast<png_charp>(texts[i].key.c_str());
        chunks[i].text = const_cast<png_charp>(texts[i].text.c_str());
        chunks[i].text_length = texts[i].text.size();
    }
    // libpng prints nothing of its own: a failure shows as the program's "PNG encoding failed".
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, KeepPngError, DropPngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    png_ = png;
    info_ = info;
    ok_ = info != nullptr && StartFile(png, info, this, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                                       chunks.data(), static_cast<int>(chunks.size()), pixelsPerMetre);
}

PngRowEncoder::~PngRowEncoder()
{
    auto png = static_cast<png_structp>(png_);
    auto info = static_cast<png_infop>(info_);
    png_destroy_write_struct(&png, &info);
}

void PngRowEncoder::Deliver(const char* data, std::size_t size)
{
    if (ok_ && !sink_(data, size)) {
        ok_ = false;
    }
}

void PngRowEncoder::WriteRow(const std::uint8_t* rgb)
{
    auto png = static_cast<png_structp>(png_);
    if (!ok_ || setjmp(png_jmpbuf(png))) {
        ok_ = false;
        return;
    }
    png_write_row(png, rgb);
}

void PngRowEncoder::Finish()
{
    auto png = static_cast<png_structp>(png_);
    if (!ok_ || setjmp(png_jmpbuf(png))) {
        ok_ = false;
        return;
    }
    png_write_end(png, static_cast<png_infop>(info_));
}

}  // namespace vortane
