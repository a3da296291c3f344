// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <array>
#include <cstdint>

#include "ExplorerState.h"
#include "MouseButton.h"
#include "RedrawPlan.h"

namespace vortane {

// The zoom choice: which one of the eleven radio buttons (a single group across both
// planes) is checked. RadioButton1, 2, 5, 6, 7, 8 and 9 zoom the P plane ("P-Scaling"),
// RadioButton3, 4, 10 and 11 the Z plane ("Z-Scaling"); a press in a plane whose buttons
// are all unchecked only recentres it. None stands for no checked button, which the window
// never shows; it recentres both planes without zooming.
enum class ZoomChoice {
    None = 0,
    RadioButton1,
    RadioButton2,
    RadioButton3,
    RadioButton4,
    RadioButton5,
    RadioButton6,
    RadioButton7,
    RadioButton8,
    RadioButton9,
    RadioButton10,
    RadioButton11,
};

// The choice of the first checked button among RadioButton1..RadioButton11 (checked[0] is
// RadioButton1), or None.
ZoomChoice ZoomChoiceFromChecked(const std::array<bool, 11>& checked);

// A press of a mouse button at (x, y) in client coordinates, as the window's mouse-down
// handler receives it. In this order:
// - a left press strictly inside the P plane, once Started: recentre the P plane on the
//   pressed point, zoom it by the choice, derive it, and move the marker to the pixel of
//   the unchanged Julia parameter; redraw the P plane;
// - a right press strictly inside the P plane, once Started: the pressed point becomes the
//   Julia parameter and the pressed pixel its marker; redraw the P plane, then the Z plane;
// - a press of any button strictly inside the Z plane, Started or not: recentre the Z plane
//   and zoom it by the choice (its draw derives it); redraw the Z plane;
// - anything else is ignored.
// Never changes Degree, the limits, the colour offsets or the redraw flags.
RedrawPlan HandlePlanePress(ExplorerState& state, MouseButton button, std::int32_t x, std::int32_t y,
                            ZoomChoice choice);

}  // namespace vortane
