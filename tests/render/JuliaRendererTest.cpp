// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <algorithm>

#include "CountRecorder.h"
#include "ImageCanvas.h"
#include "PlaneRenderer.h"
#include "RenderTestSupport.h"

namespace vortane {
namespace {

using test::NonPixelOps;
using test::PixelOps;
using test::StartedState;

// Draws the Z plane from the started state with no image. It checks the exact order of the
// non-pixel canvas calls: first the Px and Py read-outs in red at height 16, then the Xc, Yc and d
// Z read-outs in black at height 6.
TEST(DrawJulia, DefaultStateDrawsTheScanThenParameterThenPlaneReadouts)
{
    ExplorerState state = StartedState();
    RecordingCanvas window;
    ReferenceEngine engine;
    DrawJulia(state, window, nullptr, JuliaControls{}, engine);

    // Each read-out is written twice at the same spot. First comes its label padded with spaces,
    // then the label with its value.
    const std::vector<CanvasOp> expected{
        PenColorOp{clBlack}, BrushColorOp{clWhite}, FontColorOp{clRed}, FontHeightOp{16}, FontBoldOp{true},
        TextOp{679, 128, " Px =                "}, TextOp{679, 128, " Px = 0"},
        TextOp{679, 148, " Py =                "}, TextOp{679, 148, " Py = 0"},
        BrushColorOp{clWhite}, FontColorOp{clBlack}, FontHeightOp{6}, FontBoldOp{true},
        TextOp{600, 448, " Xc =               "}, TextOp{600, 448, " Xc = 0"},
        TextOp{600, 468, " Yc =               "}, TextOp{600, 468, " Yc = 0"},
        BrushColorOp{clWhite},
        TextOp{798, 454, " d Z =              "}, TextOp{798, 454, " d Z = 2"},
    };
    EXPECT_EQ(NonPixelOps(window), expected);
    // All 40401 pixels come before the first read-out.
    EXPECT_TRUE(std::holds_alternative<PixelOp>(window.Ops()[40400]));
    // The Z rectangle spans columns 630 to 830 and rows 180 to 380, inclusive, so 201 × 201 =
    // 40401 calls. An equal distinct count shows that no pixel is set twice.
    EXPECT_EQ(window.SetPixelCalls(), 40401);
    EXPECT_EQ(window.DistinctPixelsSet(), 40401);
    // The canvas keeps the settings of the last read-out block; the red height-16 font of the
    // parameter read-outs is not restored.
    EXPECT_EQ(window.PenColor(), clBlack);
    EXPECT_EQ(window.BrushColor(), clWhite);
    EXPECT_EQ(window.FontColor(), clBlack);
    EXPECT_EQ(window.FontHeight(), 6);
    EXPECT_TRUE(window.FontBold());
    // DrawJulia writes the derived view back into state.ZView. A half-width of 2 across 200 pixel
    // steps gives 4 / 200 = 0.02, and Yc 0 minus HalfY 2 gives YMin = -2.
    EXPECT_EQ(state.ZView.StepX, 0.02L);
    EXPECT_EQ(state.ZView.YMin, -2.0L);
}

// Parameter read-outs use five significant digits and plane read-outs three, with the separator
// taken from the controls. For example, -0.745429 becomes -0,74543, 123456 becomes 1,2346E5 and
// 1234.5 becomes 1,23E3.
TEST(DrawJulia, ParameterReadoutsHaveFiveDigitsAndPlaneReadoutsThree)
{
    ExplorerState state = StartedState();
    // A limit of 1 keeps the scan short; only the texts matter here.
    state.JNmax = 1;
    state.Px = -0.745429L;
    state.Py = 123456;
    state.ZView.Xc = 0.00002L;
    state.ZView.Yc = 1234.5L;
    state.ZView.HalfX = state.ZView.HalfY = 0.0234375L;
    RecordingCanvas window;
    ReferenceEngine engine;
    // The second field of JuliaControls is the decimal separator shown in the read-outs.
    DrawJulia(state, window, nullptr, JuliaControls{Channels{}, ","}, engine);

    std::vector<std::string> seconds;
    const auto texts = window.Texts();
    // The blank fields sit at even indices, so the odd indices hold the five values.
    for (std::size_t i = 1; i < texts.size(); i += 2) {
        seconds.push_back(texts[i].Text);
    }
    // d Z shows the half-width 0.0234375, cut to three digits as 0,0234.
    const std::vector<std::string> expected{" Px = -0,74543", " Py = 1,2346E5", " Xc = 2E-5", " Yc = 1,23E3",
                                            " d Z = 0,0234"};
    EXPECT_EQ(seconds, expected);
}

TEST(DrawJulia, MirrorsEachPixelIntoTheImageRightAfterTheWindow)
{
    ExplorerState state = StartedState();
    RecordingCanvas window;
    RecordingCanvas image(200, 200);
    ReferenceEngine engine;
    // The image pointer is not null, so every pixel the window gets is sent to the image as well.
    DrawJulia(state, window, &image, JuliaControls{}, engine);

    const auto windowPixels = PixelOps(window);
    const auto imagePixels = PixelOps(image);
    ASSERT_EQ(imagePixels.size(), windowPixels.size());
    for (std::size_t i = 0; i < windowPixels.size(); ++i) {
        // The image gets the same pixel sequence, each pixel moved by the rectangle's top-left
        // corner (630, 180). Window pixel (730, 280) therefore lands at (100, 100).
        const PixelOp shifted{windowPixels[i].X - 630, windowPixels[i].Y - 180, windowPixels[i].Value};
        ASSERT_EQ(imagePixels[i], shifted) << i;
    }
    // Column 830 and row 380 fall outside the image: 40000 pixels remain.
    EXPECT_EQ(image.DistinctPixelsSet(), 40000);
    // The calls for image column 200 are still recorded as ops, but they leave no stored pixel
    // there.
    EXPECT_FALSE(image.PixelAt(200, 0).has_value());
}

TEST(DrawJulia, ImageHoldsThePlaneWithoutItsLastColumnAndRow)
{
    ExplorerState state = StartedState();
    RecordingCanvas window;
    // The image is filled with gray first, so any pixel the draw misses would show up as a
    // mismatch.
    ImageCanvas image(200, 200, clGray);
    ReferenceEngine engine;
    DrawJulia(state, window, &image, JuliaControls{}, engine);

    int mismatches = 0;
    for (int v = 0; v < 200; ++v) {
        for (int u = 0; u < 200; ++u) {
            mismatches += window.PixelAt(u + 630, v + 180) != image.PixelAt(u, v);
        }
    }
    EXPECT_EQ(mismatches, 0);
    // The image's last corner (199, 199) matches window pixel (829, 379). Window column 830 and
    // row 380 have no place in the image.
    EXPECT_EQ(image.PixelAt(199, 199), window.PixelAt(829, 379));
    // The plane point (-2, 2) escapes at once: k = -35.
    const Colour topLeft = image.PixelAt(0, 0);
    EXPECT_EQ(RedOf(topLeft), 162);
    EXPECT_EQ(GreenOf(topLeft), 221);
    EXPECT_EQ(BlueOf(topLeft), 0);
    // (730, 280) is the centre of the rectangle, the plane point 0 at Xc = Yc = 0.
    EXPECT_EQ(window.PixelAt(730, 280), clBlack);  // the point 0 never escapes
}

// One parameter set: the degree, the Julia parameter (px, py), the view's centre and half-width,
// the iteration limit, the colour offset and the channel switches.
struct JuliaCase {
    const char* name;
    int degree;
    Real px, py, xc, yc, half;
    std::int32_t limit, colors;
    Channels channels;
};

// Googletest prints this value for a failing case, so the case's name is shown instead of its raw
// bytes.
void PrintTo(const JuliaCase& c, std::ostream* os) { *os << c.name; }

class JuliaPixels : public ::testing::TestWithParam<JuliaCase> {};

// Recomputes every pixel on its own from its plane point. It compares both the colour on the
// window and the count that CountRecorder captured from the reference engine.
TEST_P(JuliaPixels, EveryPixelIsTheColouredCountOfItsStartValue)
{
    const JuliaCase& c = GetParam();
    ExplorerState state = StartedState();
    state.Degree = static_cast<std::uint8_t>(c.degree);
    state.Px = c.px;
    state.Py = c.py;
    state.ZView.Xc = c.xc;
    state.ZView.Yc = c.yc;
    state.ZView.HalfX = state.ZView.HalfY = c.half;
    state.JNmax = c.limit;
    state.JColors = c.colors;
    state.MNmax = 7;  // the P plane's limit and offset play no part
    state.MColors = 1000;
    RecordingCanvas window;
    ReferenceEngine reference;
    CountRecorder engine(reference);
    DrawJulia(state, window, nullptr, JuliaControls{c.channels, "."}, engine);

    // DeriveView on a copy gives the same rectangle and pixel-to-plane mapping that the draw used.
    PlaneView view = state.ZView;
    DeriveView(view);
    int mismatches = 0;
    int escapedBlack = 0;
    for (int col = view.Left; col <= view.Right; ++col) {
        for (int row = view.Top; row <= view.Bottom; ++row) {
            const PlanePoint p = PixelToPlane(view, col, row);
            // On the Z plane the pixel's point is the start value and (px, py) is the fixed
            // parameter; the P plane swaps these roles.
            const std::int32_t count = EscapeCount(c.degree, p.X, p.Y, c.px, c.py, c.limit);
            const Colour colour = EscapeColour(PlaneKind::Z, count, c.limit, c.colors, c.channels);
            mismatches += window.PixelAt(col, row) != colour || engine.Counts().At(col, row) != count;
            // On the Z plane, black may come only from points that reach the limit or from a
            // palette colour that is itself black.
            escapedBlack += count < c.limit && colour == clBlack &&
                            PaletteColour(count, c.limit, c.colors, c.channels) != clBlack;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(escapedBlack, 0);
    // DrawJulia stores the controls' channel switches in the state.
    EXPECT_EQ(state.ChanR, c.channels.R);
    EXPECT_EQ(state.ChanG, c.channels.G);
    EXPECT_EQ(state.ChanB, c.channels.B);
}

// OffsetThousandNoWhiteRule uses an offset of 1000 on the Z plane. On the P plane the same offset
// turns escaped points white.
INSTANTIATE_TEST_SUITE_P(
    Parameters, JuliaPixels,
    ::testing::Values(JuliaCase{"Home", 2, 0, 0, 0, 0, 2, 100, 270, Channels{1, 1, 0}},
                      JuliaCase{"Dendrite", 2, -0.75L, 0.1L, 0, 0, 2, 1000, 270, Channels{1, 1, 0}},
                      JuliaCase{"OffsetThousandNoWhiteRule", 3, 0.3L, 0.5L, 0, 0, 1.5L, 50, 1000, Channels{1, 1, 1}},
                      JuliaCase{"Degree5Zoomed", 5, -0.5L, 0.2L, 0.2L, -0.1L, 0.3L, 200, 500, Channels{0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// On the Z plane an offset of 1000 still gives palette colours, so no pixel of the rectangle may
// be white.
TEST(DrawJulia, OffsetThousandGivesPaletteColoursNotWhite)
{
    ExplorerState state = StartedState();
    state.JColors = 1000;
    state.Px = 0.3L;
    state.Py = 0.5L;
    RecordingCanvas window;
    ReferenceEngine engine;
    DrawJulia(state, window, nullptr, JuliaControls{Channels{1, 1, 1}, "."}, engine);
    int whites = 0;
    for (int col = 630; col <= 830; ++col) {
        for (int row = 180; row <= 380; ++row) {
            whites += window.PixelAt(col, row) == clWhite;
        }
    }
    EXPECT_EQ(whites, 0);
}

}  // namespace
}  // namespace vortane
