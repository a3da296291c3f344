// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include "ExplorerState.h"
#include "RedrawPlan.h"

// The state changes behind the degree spin box, the four sliders and the Start button's
// redraw flags. The window's handlers read the control's value, call one of these and draw
// what the returned plan says.
namespace vortane::controls {

// SpinEdit1: Degree = value, then the P plane's home view for that degree (parameter (0, 0)
// and its marker included). The Z view, limits, colour offsets and redraw flags stay.
// Both planes are drawn at once.
RedrawPlan SpinEdit1Change(ExplorerState& state, int value);

// The sliders store their value and record which plane the next Start redraws; they never
// draw. TrackBar1 sets MColors and marks the P plane only; TrackBar2 sets MNmax through the
// limit scale and leaves the flags; TrackBar3 (JNmax, limit scale) and TrackBar4 (JColors)
// mark the Z plane only.
void TrackBar1Change(ExplorerState& state, int position);
void TrackBar2Change(ExplorerState& state, int position);
void TrackBar3Change(ExplorerState& state, int position);
void TrackBar4Change(ExplorerState& state, int position);

// Start: the planes its redraw flags ask for (P first), and afterwards both flags set again.
RedrawPlan StartRedrawPlan(const ExplorerState& state);
void FinishStart(ExplorerState& state);

}  // namespace vortane::controls
