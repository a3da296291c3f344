// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "ImageCanvas.h"

namespace vortane {
namespace {

constexpr Colour kBackground = 0x102030;

struct OutsideCase {
    const char* name;
    int x, y;
};

void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

class ImageCanvasOutside : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(ImageCanvasOutside, WritesOutsideTheImageAreDropped)
{
    ImageCanvas canvas(200, 200, kBackground);
    const QImage before = canvas.Image().copy();
    canvas.SetPixel(GetParam().x, GetParam().y, clRed);
    EXPECT_EQ(canvas.Image(), before);
}

INSTANTIATE_TEST_SUITE_P(Positions, ImageCanvasOutside,
                         ::testing::Values(OutsideCase{"Column200", 200, 0}, OutsideCase{"Row200", 0, 200},
                                           OutsideCase{"Corner200", 200, 200}, OutsideCase{"ColumnMinus1", -1, 5},
                                           OutsideCase{"RowMinus1", 5, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageCanvas, PixelColourHasRedInTheLowByte)
{
    ImageCanvas canvas(200, 200, kBackground);
    constexpr Colour colour = 0x0000A2 | (0xDD << 8) | (0x07 << 16);  // red 162, green 221, blue 7
    canvas.SetPixel(199, 0, colour);
    EXPECT_EQ(canvas.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(canvas.Image().pixel(199, 0), qRgb(162, 221, 7));
    EXPECT_EQ(canvas.PixelAt(199, 0), colour);
    EXPECT_EQ(canvas.PixelAt(198, 0), kBackground);
}

// The marker's box (x - 5, y + 5) to (x + 5, y - 5) covers ten columns and ten rows, from
// x - 5 to x + 4, outlined with the pen and filled with the brush.
TEST(ImageCanvas, EllipseCoversTheBoxWithoutItsRightAndBottomEdges)
{
    constexpr int x = 50;
    constexpr int y = 40;
    ImageCanvas canvas(100, 100, clBlack);
    canvas.SetPenColor(clRed);
    canvas.SetBrushColor(clWhite);
    canvas.Ellipse(x - 5, y + 5, x + 5, y - 5);

    int minX = 100, maxX = -1, minY = 100, maxY = -1;
    for (int py = 0; py < 100; ++py) {
        for (int px = 0; px < 100; ++px) {
            if (canvas.PixelAt(px, py) != clBlack) {
                minX = std::min(minX, px);
                maxX = std::max(maxX, px);
                minY = std::min(minY, py);
                maxY = std::max(maxY, py);
            }
        }
    }
    EXPECT_EQ(minX, x - 5);
    EXPECT_EQ(maxX, x + 4);
    EXPECT_EQ(minY, y - 5);
    EXPECT_EQ(maxY, y + 4);
    EXPECT_EQ(canvas.PixelAt(x, y), clWhite);
    EXPECT_EQ(canvas.PixelAt(x - 5, y), clRed);
}

TEST(ImageCanvas, TextCellsAreFilledWithTheBrush)
{
    if (QGuiApplication::instance() == nullptr) {
        GTEST_SKIP() << "text needs a QGuiApplication";
    }
    ImageCanvas canvas(300, 60, clBlack);
    canvas.SetBrushColor(clWhite);
    canvas.SetFontColor(clRed);
    canvas.SetFontHeight(16);
    canvas.SetFontBold(true);
    canvas.TextOut(10, 20, "                ");
    // Blanks: the cells turn white, nothing red; left of and above the text stays black.
    EXPECT_EQ(canvas.PixelAt(12, 22), clWhite);
    EXPECT_EQ(canvas.PixelAt(9, 22), clBlack);
    EXPECT_EQ(canvas.PixelAt(12, 19), clBlack);

    canvas.TextOut(10, 20, "88");
    int red = 0;
    for (int py = 20; py < 40; ++py) {
        for (int px = 10; px < 40; ++px) {
            red += canvas.PixelAt(px, py) == clRed;
        }
    }
    EXPECT_GT(red, 0);
}

}  // namespace
}  // namespace vortane
