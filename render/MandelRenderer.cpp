// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <cstdint>
#include <span>

#include "PlaneRenderer.h"
#include "Readouts.h"
#include "ScanPainting.h"

namespace vortane {

namespace {

constexpr int kMarkerRadius = 5;
constexpr int kDegreeMask = 0xFF;  // Degree is an 8-bit field

void DrawMarker(const ExplorerState& state, Canvas& window)
{
    if (!StrictlyInside(state.PView, state.MarkX, state.MarkY)) {
        return;
    }
    const Colour colour = state.MColors == kWhiteRuleOffset ? clRed : clWhite;
    window.SetPenColor(colour);
    window.SetBrushColor(colour);
    const int x = state.MarkX;
    const int y = state.MarkY;
    window.Ellipse(x - kMarkerRadius, y + kMarkerRadius, x + kMarkerRadius, y - kMarkerRadius);
}

}  // namespace

EscapeJob BeginMandel(ExplorerState& state, Canvas& window, const MandelControls& controls)
{
    DeriveView(state.PView);
    state.Degree = static_cast<std::uint8_t>(controls.degree & kDegreeMask);

    window.SetPenColor(clBlack);
    SetReadoutFont(window);
    SetReadoutFont(window);
    DrawPlaneReadouts(window, MandelReadouts(state.PView, controls.decimalSeparator));
    return PlaneJob(state, PlaneKind::P);
}

void EndMandel(const ExplorerState& state, Canvas& window, const MandelControls& controls)
{
    DrawMarker(state, window);

    window.SetBrushColor(clWhite);
    window.TextOut(kDegreeReadoutX, kDegreeReadoutY, DegreeReadout(state.Degree, controls.decimalSeparator));
}

void DrawMandel(ExplorerState& state, Canvas& window, const MandelControls& controls, EscapeEngine& engine)
{
    engine.Run(BeginMandel(state, window, controls), [&](int col, std::span<const std::int32_t> counts) {
        PaintCountColumn(state, PlaneKind::P, controls.channels, col, counts,
                         [&window](int x, int y, Colour colour) { window.SetPixel(x, y, colour); });
    });
    EndMandel(state, window, controls);
}

}  // namespace vortane
