// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <cstdint>
#include <span>

#include "PlaneRenderer.h"
#include "Readouts.h"
#include "ScanPainting.h"

namespace vortane {

namespace {

constexpr int kParameterFontHeight = 16;


void DrawAllReadouts(const ExplorerState& state, Canvas& window, std::string_view separator)
{
    window.SetPenColor(clBlack);
    window.SetBrushColor(clWhite);
    window.SetFontColor(clRed);
    window.SetFontHeight(kParameterFontHeight);
    window.SetFontBold(true);
    for (const auto& readout : ParameterReadouts(state.Px, state.Py, separator)) {
        DrawReadout(window, readout);
    }

    SetReadoutFont(window);
    DrawPlaneReadouts(window, JuliaReadouts(state.ZView, separator));
}

}  // namespace

EscapeJob BeginJulia(ExplorerState& state)
{
    DeriveView(state.ZView);
    return PlaneJob(state, PlaneKind::Z);
}

void EndJulia(const ExplorerState& state, Canvas& window, const JuliaControls& controls)
{
    DrawAllReadouts(state, window, controls.decimalSeparator);
}

void DrawJulia(ExplorerState& state, Canvas& window, Canvas* juliaImage, const JuliaControls& controls,
               EscapeEngine& engine)
{
    engine.Run(BeginJulia(state), [&](int col, std::span<const std::int32_t> counts) {
        PaintCountColumn(state, PlaneKind::Z, controls.channels, col, counts, [&](int x, int y, Colour colour) {
            SetJuliaPixel(window, juliaImage, x, y, colour);
        });
    });
    EndJulia(state, window, controls);
}

}  // namespace vortane
