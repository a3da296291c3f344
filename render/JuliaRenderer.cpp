#include <cstdint>
#include <span>

#include "PlaneRenderer.h"
#include "Readouts.h"
#include "ScanPainting.h"

namespace vortane {

namespace {

constexpr int kParameterFontHeight = 16;

// Image pixel (u, v) holds window pixel (u + 630, v + 180); the Z plane's right-most column
// and bottom row fall outside the 200 x 200 image and are dropped by its canvas.
constexpr int kJuliaImageOriginX = 630;
constexpr int kJuliaImageOriginY = 180;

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

void DrawJulia(ExplorerState& state, Canvas& window, Canvas* juliaImage, const JuliaControls& controls,
               EscapeEngine& engine)
{
    DeriveView(state.ZView);

    const auto setPixel = [&](int x, int y, Colour colour) {
        window.SetPixel(x, y, colour);
        if (juliaImage != nullptr) {
            juliaImage->SetPixel(x - kJuliaImageOriginX, y - kJuliaImageOriginY, colour);
        }
    };
    engine.Run(PlaneJob(state, PlaneKind::Z), [&](int col, std::span<const std::int32_t> counts) {
        PaintCountColumn(state, PlaneKind::Z, controls.channels, col, counts, setPixel);
    });

    DrawAllReadouts(state, window, controls.decimalSeparator);
}

}  // namespace vortane
