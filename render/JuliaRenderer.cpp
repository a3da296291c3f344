#include <cstdint>
#include <span>

#include "PlaneRenderer.h"
#include "Readouts.h"

namespace vortane {

namespace {

constexpr int kParameterFontHeight = 16;
constexpr int kReadoutFontHeight = 6;

// Image pixel (u, v) holds window pixel (u + 630, v + 180); the Z plane's right-most column
// and bottom row fall outside the 200 x 200 image and are dropped by its canvas.
constexpr int kJuliaImageOriginX = 630;
constexpr int kJuliaImageOriginY = 180;

void PaintColumn(ExplorerState& state, Canvas& window, Canvas* juliaImage, const Channels& checkBoxes, int col,
                 std::span<const std::int32_t> counts)
{
    const PlaneView& view = state.ZView;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const int row = view.Bottom - static_cast<int>(k);
        state.ChanR = checkBoxes.R;
        state.ChanG = checkBoxes.G;
        state.ChanB = checkBoxes.B;
        const Channels channels{state.ChanR, state.ChanG, state.ChanB};
        const Colour colour = EscapeColour(PlaneKind::Z, counts[k], state.JNmax, state.JColors, channels);
        window.SetPixel(col, row, colour);
        if (juliaImage != nullptr) {
            juliaImage->SetPixel(col - kJuliaImageOriginX, row - kJuliaImageOriginY, colour);
        }
    }
}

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

    window.SetBrushColor(clWhite);
    window.SetFontColor(clBlack);
    window.SetFontHeight(kReadoutFontHeight);
    window.SetFontBold(true);
    const auto readouts = JuliaReadouts(state.ZView, separator);
    DrawReadout(window, readouts[0]);
    DrawReadout(window, readouts[1]);
    window.SetBrushColor(clWhite);
    DrawReadout(window, readouts[2]);
}

}  // namespace

void DrawJulia(ExplorerState& state, Canvas& window, Canvas* juliaImage, const JuliaControls& controls,
               EscapeEngine& engine)
{
    DeriveView(state.ZView);

    EscapeJob job;
    job.plane = PlaneKind::Z;
    job.degree = state.Degree;
    job.view = state.ZView;
    job.cx = state.Px;
    job.cy = state.Py;
    job.limit = state.JNmax;
    engine.Run(job, [&](int col, std::span<const std::int32_t> counts) {
        PaintColumn(state, window, juliaImage, controls.channels, col, counts);
    });

    DrawAllReadouts(state, window, controls.decimalSeparator);
}

}  // namespace vortane
