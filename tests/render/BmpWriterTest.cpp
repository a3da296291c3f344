// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <QImage>
#include <QtEndian>

#include "BmpWriter.h"

namespace vortane {
namespace {

QImage Gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (y * 13) & 0xFF, (x + y * 3) & 0xFF));
        }
    }
    return image;
}

std::uint32_t U32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
}

std::uint16_t U16(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<std::uint16_t>(bytes.constData() + offset);
}

struct SizeCase {
    const char* name;
    int width, height, rowBytes;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class BmpSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BmpSizes, HeadersRowsAndRoundTrip)
{
    const SizeCase& c = GetParam();
    const QImage image = Gradient(c.width, c.height);
    const QByteArray bmp = EncodeBmp24(image);

    const int pixelBytes = c.rowBytes * c.height;
    ASSERT_EQ(bmp.size(), 54 + pixelBytes);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    EXPECT_EQ(U32(bmp, 2), static_cast<std::uint32_t>(bmp.size()));
    EXPECT_EQ(U32(bmp, 10), 54u);
    EXPECT_EQ(U32(bmp, 14), 40u);
    EXPECT_EQ(static_cast<std::int32_t>(U32(bmp, 18)), c.width);
    EXPECT_EQ(static_cast<std::int32_t>(U32(bmp, 22)), c.height);  // positive: bottom row first
    EXPECT_EQ(U16(bmp, 26), 1);
    EXPECT_EQ(U16(bmp, 28), 24);
    EXPECT_EQ(U32(bmp, 30), 0u);
    EXPECT_EQ(U32(bmp, 34), static_cast<std::uint32_t>(pixelBytes));

    // The first stored pixel is the bottom-left one, blue first.
    const QRgb bottomLeft = image.pixel(0, c.height - 1);
    EXPECT_EQ(static_cast<unsigned char>(bmp[54]), qBlue(bottomLeft));
    EXPECT_EQ(static_cast<unsigned char>(bmp[55]), qGreen(bottomLeft));
    EXPECT_EQ(static_cast<unsigned char>(bmp[56]), qRed(bottomLeft));

    const QImage decoded = QImage::fromData(bmp, "BMP").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(decoded, image);
}

INSTANTIATE_TEST_SUITE_P(Images, BmpSizes,
                         ::testing::Values(SizeCase{"JuliaImage", 200, 200, 600}, SizeCase{"PaddedRows", 3, 2, 12},
                                           SizeCase{"OnePixel", 1, 1, 4}, SizeCase{"PlaneImage", 401, 301, 1204}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BmpWriter, JuliaImageFileHasTheSavedSize)
{
    EXPECT_EQ(EncodeBmp24(Gradient(200, 200)).size(), 120054);
}

}  // namespace
}  // namespace vortane
