#include "BmpWriter.h"

#include <cstdint>

namespace vortane {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kBitsPerPixel = 24;
constexpr int kBytesPerPixel = 3;

void PutU16(QByteArray& out, std::uint16_t value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void PutU32(QByteArray& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

int RowBytes(int width)
{
    return (width * kBytesPerPixel + 3) / 4 * 4;
}

}  // namespace

QByteArray EncodeBmp24(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    const int rowBytes = RowBytes(width);
    const auto pixelBytes = static_cast<std::uint32_t>(rowBytes) * static_cast<std::uint32_t>(height);
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(offset + pixelBytes));
    out.append("BM", 2);
    PutU32(out, offset + pixelBytes);
    PutU16(out, 0);  // reserved
    PutU16(out, 0);
    PutU32(out, offset);

    PutU32(out, kInfoHeaderSize);
    PutU32(out, static_cast<std::uint32_t>(width));
    PutU32(out, static_cast<std::uint32_t>(height));  // positive: bottom row first
    PutU16(out, 1);                                   // planes
    PutU16(out, kBitsPerPixel);
    PutU32(out, 0);  // no compression
    PutU32(out, pixelBytes);
    PutU32(out, 0);  // horizontal and vertical resolution: unspecified
    PutU32(out, 0);
    PutU32(out, 0);  // no palette
    PutU32(out, 0);

    for (int y = height - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            out.append(static_cast<char>(qBlue(line[x])));
            out.append(static_cast<char>(qGreen(line[x])));
            out.append(static_cast<char>(qRed(line[x])));
        }
        for (int pad = width * kBytesPerPixel; pad < rowBytes; ++pad) {
            out.append('\0');
        }
    }
    return out;
}

}  // namespace vortane
