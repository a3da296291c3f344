// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ParameterControls.h"

#include <cstdint>

#include "LimitScale.h"

namespace vortane::controls {

RedrawPlan SpinEdit1Change(ExplorerState& state, int value)
{
    // The spin box keeps its value within 2..6, so the 8-bit degree holds it unchanged.
    state.Degree = static_cast<std::uint8_t>(value);
    // ResetPView is given the degree just stored, so Degree must be assigned first; the P plane's
    // home view then matches the new degree.
    ResetPView(state, state.Degree);
    // Both planes are drawn here whatever the redraw flags hold, and the flags themselves are left
    // as they were.
    return RedrawPlan{true, true};
}

void TrackBar1Change(ExplorerState& state, int position)
{
    state.MColors = position;
    state.RedrawP = true;
    // The flags are overwritten, not added to: TrackBar3 and then TrackBar1 leaves only P marked,
    // so the next Start redraws just the P plane.
    state.RedrawZ = false;
}

void TrackBar2Change(ExplorerState& state, int position)
{
    // The flags are untouched, so the next Start redraws whatever an earlier slider or FinishStart
    // marked.
    state.MNmax = LimitScale(position);
}

void TrackBar3Change(ExplorerState& state, int position)
{
    state.JNmax = LimitScale(position);
    state.RedrawP = false;
    state.RedrawZ = true;
}

void TrackBar4Change(ExplorerState& state, int position)
{
    state.JColors = position;
    state.RedrawP = false;
    state.RedrawZ = true;
}

RedrawPlan StartRedrawPlan(const ExplorerState& state)
{
    return RedrawPlan{state.RedrawP, state.RedrawZ};
}

void FinishStart(ExplorerState& state)
{
    // Setting both flags again means a Start with no slider change in between redraws both planes.
    state.RedrawP = true;
    state.RedrawZ = true;
}

}  // namespace vortane::controls
