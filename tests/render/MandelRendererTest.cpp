// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <algorithm>

#include "CountRecorder.h"
#include "PlaneRenderer.h"
#include "RenderTestSupport.h"

namespace vortane {
namespace {

using test::NonPixelOps;
using test::StartedState;

// Compared against BlueOf to show that a colour has no blue part.
constexpr Colour kNoBlue = 0;

// Draws the P plane with the default controls (degree 2, RED and GREEN checked).
RecordingCanvas DrawDefaultMandel(ExplorerState& state, const MandelControls& controls = {})
{
    // A fresh canvas and reference engine for each call. The state is passed by reference, so the
    // draw's changes to it stay visible to the caller.
    RecordingCanvas canvas;
    ReferenceEngine engine;
    DrawMandel(state, canvas, controls, engine);
    return canvas;
}

// Checks the P plane's call order from the started state. Two identical font setups come first.
// Then come the Pxc, Pyc and d P read-outs, each as a blank field and then its value. Next is the
// white marker disc around (350, 290), and last the degree text at (348, 42).
TEST(DrawMandel, DefaultStateDrawsReadoutsThenScanThenMarkerThenDegree)
{
    ExplorerState state = StartedState();
    const RecordingCanvas canvas = DrawDefaultMandel(state);

    // The blank fields of Pxc and Pyc carry the label " dp = ", unlike the values that replace
    // them.
    const std::vector<CanvasOp> expected{
        PenColorOp{clBlack},
        BrushColorOp{clWhite}, FontColorOp{clBlack}, FontHeightOp{6}, FontBoldOp{true},
        BrushColorOp{clWhite}, FontColorOp{clBlack}, FontHeightOp{6}, FontBoldOp{true},
        TextOp{62, 504, " dp =                    "}, TextOp{62, 504, " Pxc = -0.75"},
        TextOp{62, 524, " dp =                    "}, TextOp{62, 524, " Pyc = 0"},
        BrushColorOp{clWhite},
        TextOp{304, 515, " d P =               "}, TextOp{304, 515, " d P = 1.5"},
        PenColorOp{clWhite}, BrushColorOp{clWhite}, EllipseOp{345, 295, 355, 285},
        BrushColorOp{clWhite},
        TextOp{348, 42, "2 "},
    };
    EXPECT_EQ(NonPixelOps(canvas), expected);

    // The scan lies between the read-outs and the marker.
    const auto& ops = canvas.Ops();
    const auto firstPixel = std::find_if(ops.begin(), ops.end(), [](const CanvasOp& op) { return std::holds_alternative<PixelOp>(op); });
    const auto ellipse = std::find_if(ops.begin(), ops.end(), [](const CanvasOp& op) { return std::holds_alternative<EllipseOp>(op); });
    ASSERT_NE(firstPixel, ops.end());
    // The op right before the first pixel is the d P value, so all read-outs come before the scan.
    EXPECT_EQ(std::get<TextOp>(*(firstPixel - 1)).Text, " d P = 1.5");
    // The P rectangle spans columns 50 to 450 and rows 140 to 440, so 401 × 301 = 120701 pixels.
    // The marker's pen and brush calls add 2 more ops before the ellipse.
    EXPECT_EQ(ellipse - firstPixel, 120701 + 2);  // all pixels, then pen and brush
}

TEST(DrawMandel, SetsEveryPixelOfThePlaneOnceAndNothingElse)
{
    ExplorerState state = StartedState();
    const RecordingCanvas canvas = DrawDefaultMandel(state);

    EXPECT_EQ(canvas.SetPixelCalls(), 120701);
    EXPECT_EQ(canvas.DistinctPixelsSet(), 120701);
    // The four corners of the rectangle are set.
    for (const auto& [x, y] : {std::pair{50, 140}, {450, 440}, {50, 440}, {450, 140}}) {
        EXPECT_TRUE(canvas.PixelAt(x, y).has_value()) << x << "," << y;
    }
    // One step outside each edge, nothing is set.
    for (const auto& [x, y] : {std::pair{49, 290}, {451, 290}, {250, 139}, {250, 441}}) {
        EXPECT_FALSE(canvas.PixelAt(x, y).has_value()) << x << "," << y;
    }
}

// The degree comes from the controls, 3 over the state's 5, and the view is derived again,
// replacing the stale XMin.
TEST(DrawMandel, LeavesDerivedViewDegreeChannelsAndCanvasAsDrawn)
{
    ExplorerState state = StartedState();
    state.Degree = 5;
    state.PView.XMin = 99;  // stale derived value
    MandelControls controls;
    controls.degree = 3;
    controls.channels = Channels{0, 1, 1};
    const RecordingCanvas canvas = DrawDefaultMandel(state, controls);

    EXPECT_EQ(state.Degree, 3);
    // XMin is Xc - HalfX = -0.75 - 1.5 = -2.25. StepY is -(2 × 1.5) / 300 = -0.01, which is
    // negative because rows count downward.
    EXPECT_EQ(state.PView.XMin, -2.25L);
    EXPECT_EQ(state.PView.StepY, -0.01L);
    EXPECT_EQ(state.ChanR, 0);
    EXPECT_EQ(state.ChanG, 1);
    EXPECT_EQ(state.ChanB, 1);
    EXPECT_EQ(canvas.BrushColor(), clWhite);
    EXPECT_EQ(canvas.FontColor(), clBlack);
    EXPECT_EQ(canvas.FontHeight(), 6);
    EXPECT_TRUE(canvas.FontBold());
    // The degree read-out is the last text, and it shows the controls' degree.
    EXPECT_EQ(canvas.Texts().back().Text, "3 ");
}

// Each pixel is the escape count of its plane point, coloured with the plane's offset,
// limit and the channel check boxes.
struct PixelCase {
    const char* name;
    int degree;
    Real xc, yc, half;
    std::int32_t limit, colors;
    Channels channels;
};

void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

class MandelPixels : public ::testing::TestWithParam<PixelCase> {};

// On the P plane the orbit starts at 0 and the pixel's point is the parameter. Each pixel's colour
// and recorded count must match a fresh computation.
TEST_P(MandelPixels, EveryPixelIsTheColouredCountOfItsPlanePoint)
{
    const PixelCase& c = GetParam();
    ExplorerState state = StartedState();
    // ResetPView runs first with the case's degree; the centre and half-widths are then
    // overwritten below.
    ResetPView(state, c.degree);
    state.PView.Xc = c.xc;
    state.PView.Yc = c.yc;
    state.PView.HalfX = c.half;
    state.PView.HalfY = c.half;
    state.MNmax = c.limit;
    state.MColors = c.colors;
    RecordingCanvas canvas;
    ReferenceEngine reference;
    CountRecorder engine(reference);
    // The degree in the controls, not state.Degree, decides which formula the draw iterates.
    DrawMandel(state, canvas, MandelControls{c.degree, c.channels, "."}, engine);

    PlaneView view = state.PView;
    DeriveView(view);
    int mismatches = 0;
    for (int col = view.Left; col <= view.Right; ++col) {
        for (int row = view.Top; row <= view.Bottom; ++row) {
            const PlanePoint p = PixelToPlane(view, col, row);
            // Start value (0, 0) and parameter p, the reverse of the Z plane's call.
            const std::int32_t count = EscapeCount(c.degree, 0, 0, p.X, p.Y, c.limit);
            const Colour colour = EscapeColour(PlaneKind::P, count, c.limit, c.colors, c.channels);
            mismatches += canvas.PixelAt(col, row) != colour || engine.Counts().At(col, row) != count;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Views, MandelPixels,
    ::testing::Values(PixelCase{"Home", 2, -0.75L, 0, 1.5L, 100, 340, Channels{1, 1, 0}},
                      PixelCase{"AllChannels", 2, -0.75L, 0, 1.5L, 100, 1, Channels{1, 1, 1}},
                      PixelCase{"Degree4Zoomed", 4, 0.1L, -0.6L, 0.25L, 250, 700, Channels{1, 0, 1}},
                      PixelCase{"Degree6", 6, 0, 0, 1.5L, 60, 235, Channels{0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawMandel, KnownPointsOfTheHomeView)
{
    ExplorerState state = StartedState();
    const RecordingCanvas canvas = DrawDefaultMandel(state);
    // (350, 290) is c = 0, inside the set; (50, 440) is c = (-2.25, -1.5), whose orbit
    // 0 -> c leaves the disc after one step.
    EXPECT_EQ(canvas.PixelAt(350, 290), clBlack);
    // (-2.25, -1.5) escapes after one step, so its colour is the palette colour for count 1 with
    // the home view's limit 100 and offset 340.
    const Colour escapedAtOnce = PaletteColour(1, 100, 340, Channels{1, 1, 0});
    EXPECT_EQ(canvas.PixelAt(50, 440), escapedAtOnce);
    // Blue is unchecked in the default channels, so the colour carries no blue.
    EXPECT_EQ(BlueOf(escapedAtOnce), kNoBlue);
    EXPECT_NE(escapedAtOnce, clBlack);
}

// With an offset of 1000 on the P plane, each escaped pixel is white and each pixel at the limit
// is black, whatever the channels. The marker is then drawn red instead of white.
TEST(DrawMandel, OffsetThousandMakesEscapedPointsWhiteAndTheMarkerRed)
{
    ExplorerState state = StartedState();
    state.MColors = 1000;
    RecordingCanvas canvas;
    ReferenceEngine reference;
    CountRecorder engine(reference);
    DrawMandel(state, canvas, MandelControls{2, Channels{0, 0, 0}, "."}, engine);

    int white = 0;
    int black = 0;
    for (int col = 50; col <= 450; ++col) {
        for (int row = 140; row <= 440; ++row) {
            // Whether a pixel escaped is read from the counts the engine actually produced, so the
            // test needs no escape computation of its own.
            const bool escaped = engine.Counts().At(col, row) < state.MNmax;
            const Colour expected = escaped ? clWhite : clBlack;
            EXPECT_EQ(canvas.PixelAt(col, row), expected) << col << "," << row;
            (escaped ? white : black) += 1;
        }
    }
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 0);

    const auto ops = NonPixelOps(canvas);
    // The marker's pen and brush colours are the two ops right before its ellipse.
    const auto ellipse = std::find(ops.begin(), ops.end(), CanvasOp{EllipseOp{345, 295, 355, 285}});
    ASSERT_NE(ellipse, ops.end());
    EXPECT_EQ(*(ellipse - 2), CanvasOp{PenColorOp{clRed}});
    EXPECT_EQ(*(ellipse - 1), CanvasOp{BrushColorOp{clRed}});
}

// The marker is drawn only strictly inside the rectangle.
struct MarkerCase {
    const char* name;
    std::uint16_t x, y;
    bool drawn;
};

void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }

class MandelMarker : public ::testing::TestWithParam<MarkerCase> {};

// With a limit of 1 the scan is cheap. The disc is drawn only when the marker lies strictly inside
// columns 50 to 450 and rows 140 to 440.
TEST_P(MandelMarker, DrawnOnlyStrictlyInsideThePlane)
{
    const MarkerCase& c = GetParam();
    ExplorerState state = StartedState();
    state.MNmax = 1;  // the scan is not what this test is about
    state.MarkX = c.x;
    state.MarkY = c.y;
    const RecordingCanvas canvas = DrawDefaultMandel(state);

    const auto ops = NonPixelOps(canvas);
    // The expected ellipse spans ±5 around the marker, listed as left, lower y, right, upper y.
    const CanvasOp disc = EllipseOp{c.x - 5, c.y + 5, c.x + 5, c.y - 5};
    EXPECT_EQ(std::count(ops.begin(), ops.end(), disc), c.drawn ? 1 : 0);
    // No other ellipse may appear, so an edge position draws nothing at all.
    const auto ellipses = std::count_if(ops.begin(), ops.end(), [](const CanvasOp& op) { return std::holds_alternative<EllipseOp>(op); });
    EXPECT_EQ(ellipses, c.drawn ? 1 : 0);
}

// The edge cases sit exactly on the rectangle's bounds 50, 450, 140 and 440, and the inside cases
// sit one pixel in.
INSTANTIATE_TEST_SUITE_P(Positions, MandelMarker,
                         ::testing::Values(MarkerCase{"OnLeftEdge", 50, 290, false},
                                           MarkerCase{"OnRightEdge", 450, 290, false},
                                           MarkerCase{"OnTopEdge", 350, 140, false},
                                           MarkerCase{"OnBottomEdge", 350, 440, false},
                                           MarkerCase{"OutsideFarAway", 65535, 65535, false},
                                           MarkerCase{"OneInsideLeft", 51, 290, true},
                                           MarkerCase{"OneInsideRight", 449, 290, true},
                                           MarkerCase{"OneInsideTop", 350, 141, true},
                                           MarkerCase{"OneInsideBottom", 350, 439, true},
                                           MarkerCase{"Home", 350, 290, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The degree control's low 8 bits become Degree, which the degree read-out shows.
struct DegreeCase {
    const char* name;
    int control;
    int degree;
    const char* text;
    const char* separator;
};

void PrintTo(const DegreeCase& c, std::ostream* os) { *os << c.name; }

class MandelDegree : public ::testing::TestWithParam<DegreeCase> {};

TEST_P(MandelDegree, DegreeTakenFromTheControl)
{
    const DegreeCase& c = GetParam();
    ExplorerState state = StartedState();
    state.MNmax = 1;
    // Both Degree and the degree read-out come from the control value alone.
    const RecordingCanvas canvas = DrawDefaultMandel(state, MandelControls{c.control, Channels{}, c.separator});
    EXPECT_EQ(state.Degree, c.degree);
    const auto texts = canvas.Texts();
    // The degree read-out is the last text and sits at (348, 42).
    EXPECT_EQ(texts.back(), (TextOp{348, 42, c.text}));
}

// For LowByteOnly, 256 + 4 = 260, and its low 8 bits give degree 4.
INSTANTIATE_TEST_SUITE_P(Controls, MandelDegree,
                         ::testing::Values(DegreeCase{"Two", 2, 2, "2 ", "."}, DegreeCase{"Six", 6, 6, "6 ", ","},
                                           DegreeCase{"LowByteOnly", 256 + 4, 4, "4 ", "."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawMandel, ReadoutsUseTheGivenSeparatorAndFourDigits)
{
    ExplorerState state = StartedState();
    state.MNmax = 1;
    state.PView.Xc = -0.745429L;
    state.PView.Yc = 0.0234375L;
    state.PView.HalfX = state.PView.HalfY = 0.000091552734375L;
    const RecordingCanvas canvas = DrawDefaultMandel(state, MandelControls{2, Channels{}, ","});
    const auto texts = canvas.Texts();
    // The texts are three read-outs, each written as blank then value, plus the degree: 7 in all.
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[1].Text, " Pxc = -0,7454");
    EXPECT_EQ(texts[3].Text, " Pyc = 0,02344");
    EXPECT_EQ(texts[5].Text, " d P = 9,155E-5");
}

}  // namespace
}  // namespace vortane
