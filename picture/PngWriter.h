// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

#include "BmpWriter.h"

namespace vortane {

// A text chunk (tEXt) of a PNG file: a Latin-1 keyword of 1 to 79 characters and its text.
struct PngText {
    std::string key;
    std::string text;
};

// The print resolution a PNG states unless told otherwise: 3937 pixels per metre, about 100
// dots per inch, the resolution Qt gives a new picture, kept so that files stay the same, byte
// for byte, as when the renderer wrote them through Qt.
inline constexpr std::uint32_t kDefaultPixelsPerMetre = 3937;
inline constexpr int kMinDpi = 1;
inline constexpr int kMaxDpi = 100000;

// Dots per inch as the pixels per metre a PNG states: dpi / 0.0254, to the nearest integer
// (100 dpi is the default's 3937).
constexpr std::uint32_t PixelsPerMetre(int dpi)
{
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(dpi) * 10000 + 127) / 254);
}

// The picture as a PNG file: 8-bit RGB, no interlacing, the resolution `pixelsPerMetre`
// (about 100 dpi by default), zlib's default compression, and the text chunks before the pixels.
QByteArray EncodePng(const PixelRows& rows, const std::vector<PngText>& texts = {},
                     std::uint32_t pixelsPerMetre = kDefaultPixelsPerMetre);

}  // namespace vortane
