// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PngWriter.h"

namespace vortane {

// Encodes a PNG file from rows of 8-bit red, green, blue bytes handed over one at a time from
// the top row, and passes the file's bytes on as libpng produces them: memory stays at
// zlib's window whatever the picture's height. The bytes are those of EncodePng for the same
// pixels and text chunks (8-bit RGB, no interlacing, the stated resolution, zlib's
// default compression), so a picture written in bands is the picture written whole.
class PngRowEncoder {
public:
    // Receives the file's bytes in order; returns false to stop (a write failed). After that
    // the encoder drops everything and Ok() is false.
    using ByteSink = std::function<bool(const char* data, std::size_t size)>;

    // `pixelsPerMetre`: the print resolution the pHYs chunk states (kDefaultPixelsPerMetre, or
    // PixelsPerMetre of --dpi).
    PngRowEncoder(int width, int height, const std::vector<PngText>& texts, ByteSink sink,
                  std::uint32_t pixelsPerMetre = kDefaultPixelsPerMetre);
    ~PngRowEncoder();
    PngRowEncoder(const PngRowEncoder&) = delete;
    PngRowEncoder& operator=(const PngRowEncoder&) = delete;

    // Whether every byte so far reached the sink and libpng reported no error.
    bool Ok() const { return ok_; }
    // The next row: width * 3 bytes.
    void WriteRow(const std::uint8_t* rgb);
    // Ends the file after the last row.
    void Finish();

    // libpng's output: passes bytes on to the sink until it has refused some.
    void Deliver(const char* data, std::size_t size);

private:

    ByteSink sink_;
    void* png_ = nullptr;
    void* info_ = nullptr;
    bool ok_ = true;
};

}  // namespace vortane
