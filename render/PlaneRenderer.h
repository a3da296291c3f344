// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <string>

#include "Canvas.h"
#include "Colouring.h"
#include "EscapeEngine.h"
#include "ExplorerState.h"

namespace vortane {

// What the P-plane draw reads from the window's controls at the moment it runs.
struct MandelControls {
    int degree = 2;           // the degree spin box's value (its low 8 bits become Degree)
    Channels channels;        // the P plane's RED, GREEN, BLUE check boxes
    std::string decimalSeparator = ".";
};

// What the Z-plane draw reads from the window's controls.
struct JuliaControls {
    Channels channels;        // the Z plane's RED, GREEN, BLUE check boxes
    std::string decimalSeparator = ".";
};

// The P plane: derive the view, set Degree, read-outs, the scan column by column from the
// left and each column from the bottom up, the parameter marker, the degree at (348, 42).
void DrawMandel(ExplorerState& state, Canvas& window, const MandelControls& controls, EscapeEngine& engine);

// The draws in three steps, for callers that compute the counts elsewhere (in the
// background): Begin derives the view, sets what the draw sets in the state and draws what
// comes before the pixels, and returns the job of the plane's counts; the columns are then
// painted with PaintCountColumn (ScanPainting.h); End draws what comes after the pixels.
// P plane: Begin writes the read-outs; End draws the parameter marker and the degree.
EscapeJob BeginMandel(ExplorerState& state, Canvas& window, const MandelControls& controls);
void EndMandel(const ExplorerState& state, Canvas& window, const MandelControls& controls);
// Z plane: Begin draws nothing; End writes the read-outs.
EscapeJob BeginJulia(ExplorerState& state);
void EndJulia(const ExplorerState& state, Canvas& window, const JuliaControls& controls);

// Image pixel (u, v) holds window pixel (u + 630, v + 180); the Z plane's right-most column
// and bottom row fall outside the 200 x 200 image and are dropped by its canvas.
inline constexpr int kJuliaImageOriginX = 630;
inline constexpr int kJuliaImageOriginY = 180;

// Sets a Z-plane pixel on the window and, when given, in the Julia image.
inline void SetJuliaPixel(Canvas& window, Canvas* juliaImage, int x, int y, Colour colour)
{
    window.SetPixel(x, y, colour);
    if (juliaImage != nullptr) {
        juliaImage->SetPixel(x - kJuliaImageOriginX, y - kJuliaImageOriginY, colour);
    }
}

// The Z plane: derive the view, the scan (each pixel also to the 200 x 200 Julia image when
// one is given, with the right-most column and bottom row dropped), then the read-outs.
void DrawJulia(ExplorerState& state, Canvas& window, Canvas* juliaImage, const JuliaControls& controls,
               EscapeEngine& engine);

// The sunken frames round both planes: white polygons one pixel outside each plane (which
// also turn the plane white), then gray along the left and top edges. Leaves the pen black.
void PaintFrames(const ExplorerState& state, Canvas& window);

}  // namespace vortane
