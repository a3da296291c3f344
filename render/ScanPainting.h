// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <span>

#include "Colouring.h"
#include "ExplorerState.h"

namespace vortane {

// Colours the counts of one column of a plane and hands each pixel to
// `setPixel(col, row, colour)`, from the bottom row upwards (counts[k] belongs to row
// Bottom - k), with the plane's limit and colour offset. The plane's check boxes become the
// state's channel switches before its pixels are coloured; they cannot change while a draw
// runs, so copying them once per column leaves the state as copying them per pixel would.
template <class SetPixel>
void PaintCountColumn(ExplorerState& state, PlaneKind plane, const Channels& checkBoxes, int col,
                      std::span<const std::int32_t> counts, SetPixel&& setPixel)
{
    if (counts.empty()) {
        return;
    }
    state.ChanR = checkBoxes.R;
    state.ChanG = checkBoxes.G;
    state.ChanB = checkBoxes.B;
    const Channels channels{state.ChanR, state.ChanG, state.ChanB};
    const bool p = plane == PlaneKind::P;
    const PlaneView& view = p ? state.PView : state.ZView;
    const std::int32_t limit = p ? state.MNmax : state.JNmax;
    const std::int32_t offset = p ? state.MColors : state.JColors;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const int row = view.Bottom - static_cast<int>(k);
        setPixel(col, row, EscapeColour(plane, counts[k], limit, offset, channels));
    }
}

// The mark of a pixel in a column that a stopped draw left uncomputed: gray diagonal
// stripes on white, which stand out from any escape picture: the column plainly shows no
// picture (neither a new one nor the one before) until the plane is drawn again.
inline Colour UncomputedColour(int x, int y)
{
    return (x + y) % 6 == 0 ? clGray : clWhite;
}

}  // namespace vortane
