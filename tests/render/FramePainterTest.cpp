// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include "ImageCanvas.h"
#include "PlaneRenderer.h"
#include "RenderTestSupport.h"

namespace vortane {
namespace {

// Neither white nor gray, so that untouched pixels show.
constexpr Colour kWindowColour = 0x3060C0;

TEST(PaintFrames, DrawsWhiteThenGrayPolygonsAndLeavesThePenBlack)
{
    const ExplorerState state = test::StartedState();
    RecordingCanvas canvas;
    PaintFrames(state, canvas);
    const std::vector<CanvasOp> expected{
        PenColorOp{clWhite},
        PolygonOp{{{49, 441}, {451, 441}, {451, 139}, {49, 139}}},
        PolygonOp{{{629, 381}, {831, 381}, {831, 179}, {629, 179}}},
        PenColorOp{clGray},
        PolygonOp{{{49, 441}, {49, 139}, {450, 139}, {49, 139}}},
        PolygonOp{{{629, 381}, {629, 179}, {830, 179}, {629, 179}}},
        PenColorOp{clBlack},
    };
    EXPECT_EQ(canvas.Ops(), expected);
    EXPECT_EQ(canvas.PenColor(), clBlack);
}

struct FrameCase {
    const char* name;
    int left, right, top, bottom;  // the plane's rectangle
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class FramePixels : public ::testing::TestWithParam<FrameCase> {};

// Rasterised: gray along the top and left, white along the bottom and right, the plane white,
// nothing outside the frame touched.
TEST_P(FramePixels, SunkenFrameRoundAWhitePlane)
{
    const FrameCase& f = GetParam();
    const ExplorerState state = test::StartedState();
    ImageCanvas canvas(kWindowWidth, kWindowHeight, kWindowColour);
    canvas.SetBrushColor(clWhite);
    PaintFrames(state, canvas);

    auto expected = [&](int x, int y) -> Colour {
        if (x < f.left - 1 || x > f.right + 1 || y < f.top - 1 || y > f.bottom + 1) {
            return kWindowColour;
        }
        if (x == f.left - 1 || (y == f.top - 1 && x <= f.right)) {
            return clGray;
        }
        return clWhite;
    };
    int mismatches = 0;
    for (int y = f.top - 3; y <= f.bottom + 3; ++y) {
        for (int x = f.left - 3; x <= f.right + 3; ++x) {
            if (canvas.PixelAt(x, y) != expected(x, y)) {
                ADD_FAILURE_AT(__FILE__, __LINE__) << "pixel " << x << "," << y;
                if (++mismatches > 10) {
                    return;
                }
            }
        }
    }
    EXPECT_EQ(canvas.PixelAt(f.right + 1, f.top - 1), clWhite);
    EXPECT_EQ(canvas.PixelAt(f.left - 1, f.bottom + 1), clGray);
}

INSTANTIATE_TEST_SUITE_P(Planes, FramePixels,
                         ::testing::Values(FrameCase{"P", 50, 450, 140, 440}, FrameCase{"Z", 630, 830, 180, 380}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortane
