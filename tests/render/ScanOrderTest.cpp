// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include "PlaneRenderer.h"
#include "RenderTestSupport.h"

namespace vortane {
namespace {

using test::EngineKind;
using test::PixelOps;
using test::ScanOrder;
using test::StartedState;

// Each case pairs a plane with an engine, so the order check runs on the reference engine and the
// default one alike.
struct ScanCase {
    PlaneKind plane;
    EngineKind engine;
};

// Prints the same name the instantiation gives the case, such as PReference.
void PrintTo(const ScanCase& c, std::ostream* os)
{
    *os << (c.plane == PlaneKind::P ? "P" : "Z") << test::EngineName(c.engine);
}

class ScanOrderTest : public ::testing::TestWithParam<ScanCase> {};

// Pixels reach the canvas column by column from the left, each column from the bottom row up,
// whichever engine computes the counts.
TEST_P(ScanOrderTest, ColumnsFromTheLeftEachFromTheBottomUp)
{
    ExplorerState state = StartedState();
    RecordingCanvas window;
    // MakeEngine returns the reference engine or the one from MakeDefaultEngine.
    const auto engine = test::MakeEngine(GetParam().engine);
    const bool p = GetParam().plane == PlaneKind::P;
    if (p) {
        DrawMandel(state, window, MandelControls{}, *engine);
    } else {
        DrawJulia(state, window, nullptr, JuliaControls{}, *engine);
    }

    // The expected order is built from the view the draw left in the state. Columns run left to
    // right, and each column runs from Bottom up to Top.
    const auto expected = ScanOrder(p ? state.PView : state.ZView);
    const auto pixels = PixelOps(window);
    ASSERT_EQ(pixels.size(), expected.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // ASSERT stops at the first pixel out of order and reports its index.
        ASSERT_EQ(std::make_pair(pixels[i].X, pixels[i].Y), expected[i]) << "pixel number " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Planes, ScanOrderTest,
                         ::testing::Values(ScanCase{PlaneKind::P, EngineKind::Reference},
                                           ScanCase{PlaneKind::P, EngineKind::Default},
                                           ScanCase{PlaneKind::Z, EngineKind::Reference},
                                           ScanCase{PlaneKind::Z, EngineKind::Default}),
                         [](const auto& info) {
                             return std::string(info.param.plane == PlaneKind::P ? "P" : "Z") +
                                    test::EngineName(info.param.engine);
                         });

// A plane whose rectangle is empty sets no pixel and leaves the channel switches alone.
TEST(ScanOrder, EmptyRectangleSetsNoPixel)
{
    ExplorerState state = StartedState();
    // Right one below Left leaves the column range empty, so the scan loop never runs.
    state.ZView.Right = state.ZView.Left - 1;
    RecordingCanvas window;
    ReferenceEngine engine;
    DrawJulia(state, window, nullptr, JuliaControls{}, engine);
    EXPECT_EQ(window.SetPixelCalls(), 0);
    // ChanR stays at the started state's 0.
    EXPECT_EQ(state.ChanR, 0);
    // All five read-outs are still drawn, each twice, even with no pixels.
    EXPECT_EQ(window.Texts().size(), 10u);
}

}  // namespace
}  // namespace vortane
