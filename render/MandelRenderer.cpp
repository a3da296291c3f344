#include <cstdint>
#include <span>

#include "PlaneRenderer.h"
#include "Readouts.h"

namespace vortane {

namespace {

constexpr int kReadoutFontHeight = 6;
constexpr int kMarkerRadius = 5;
constexpr int kDegreeMask = 0xFF;  // Degree is an 8-bit field

void SetUpReadoutFont(Canvas& window)
{
    window.SetBrushColor(clWhite);
    window.SetFontColor(clBlack);
    window.SetFontHeight(kReadoutFontHeight);
    window.SetFontBold(true);
}

void DrawPlaneReadouts(Canvas& window, const PlaneView& view, std::string_view separator)
{
    const auto readouts = MandelReadouts(view, separator);
    DrawReadout(window, readouts[0]);
    DrawReadout(window, readouts[1]);
    window.SetBrushColor(clWhite);
    DrawReadout(window, readouts[2]);
}

// Colours each count of a column and sets its pixels from the bottom row up.
void PaintColumn(ExplorerState& state, Canvas& window, const Channels& checkBoxes, int col,
                 std::span<const std::int32_t> counts)
{
    const PlaneView& view = state.PView;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const int row = view.Bottom - static_cast<int>(k);
        state.ChanR = checkBoxes.R;
        state.ChanG = checkBoxes.G;
        state.ChanB = checkBoxes.B;
        const Channels channels{state.ChanR, state.ChanG, state.ChanB};
        window.SetPixel(col, row, EscapeColour(PlaneKind::P, counts[k], state.MNmax, state.MColors, channels));
    }
}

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

void DrawMandel(ExplorerState& state, Canvas& window, const MandelControls& controls, EscapeEngine& engine)
{
    DeriveView(state.PView);
    state.Degree = static_cast<std::uint8_t>(controls.degree & kDegreeMask);

    window.SetPenColor(clBlack);
    SetUpReadoutFont(window);
    SetUpReadoutFont(window);
    DrawPlaneReadouts(window, state.PView, controls.decimalSeparator);

    EscapeJob job;
    job.plane = PlaneKind::P;
    job.degree = state.Degree;
    job.view = state.PView;
    job.startX = state.Z0x;
    job.startY = state.Z0y;
    job.limit = state.MNmax;
    engine.Run(job, [&](int col, std::span<const std::int32_t> counts) {
        PaintColumn(state, window, controls.channels, col, counts);
    });

    DrawMarker(state, window);

    window.SetBrushColor(clWhite);
    window.TextOut(kDegreeReadoutX, kDegreeReadoutY, DegreeReadout(state.Degree, controls.decimalSeparator));
}

}  // namespace vortane
