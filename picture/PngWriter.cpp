// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PngWriter.h"

#include <cstdint>
#include <vector>

#include "PngRowEncoder.h"

namespace vortane {

QByteArray EncodePng(const PixelRows& rows, const std::vector<PngText>& texts, std::uint32_t pixelsPerMetre)
{
    QByteArray bytes;
    // The sink appends each piece and never refuses, so Ok() turns false only when libpng reports
    // an error.
    PngRowEncoder encoder(
        rows.width, rows.height, texts,
        [&bytes](const char* data, std::size_t size) {
            bytes.append(data, static_cast<qsizetype>(size));
            return true;
        },
        pixelsPerMetre);
    // One row at a time as red, green, blue bytes.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rows.width) * 3);
    for (int y = 0; y < rows.height && encoder.Ok(); ++y) {
        // first points at 32-bit pixels, so stride counts pixels, not bytes.
        const std::uint32_t* line = rows.first + static_cast<std::ptrdiff_t>(y) * rows.stride;
        for (int x = 0; x < rows.width; ++x) {
            // 0xffRRGGBB split into bytes with the top byte dropped: 0xFF336699 gives 0x33, 0x66,
            // 0x99.
            row[3 * static_cast<std::size_t>(x)] = static_cast<std::uint8_t>((line[x] >> 16) & 0xFF);
            row[3 * static_cast<std::size_t>(x) + 1] = static_cast<std::uint8_t>((line[x] >> 8) & 0xFF);
            row[3 * static_cast<std::size_t>(x) + 2] = static_cast<std::uint8_t>(line[x] & 0xFF);
        }
        encoder.WriteRow(row.data());
    }
    // Finish returns at once after an earlier failure; a failed encoding then yields an empty
    // array, never a partial file.
    encoder.Finish();
    return encoder.Ok() ? bytes : QByteArray();
}

}  // namespace vortane
