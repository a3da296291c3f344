// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "Navigation.h"

#include <span>

namespace vortane {

namespace {

// Zooming in stops once the half-extent is at or below this, zooming out once it has
// reached the plane's home half-extent; both tests are strict. Together they keep every
// step and every plane coordinate an ordinary finite number.
constexpr Real kZoomInAbove = 1e-10L;
constexpr Real kPZoomOutBelow = 1.5L;
constexpr Real kZZoomOutBelow = 2.0L;

enum class Direction { In, Out };

struct ZoomRule {
    ZoomChoice choice;
    Real factor;
    Direction direction;
};

// The zoom tests of each plane, in the order they are made.
constexpr ZoomRule kPRules[] = {
    {ZoomChoice::RadioButton7, 0.1L, Direction::In},  {ZoomChoice::RadioButton5, 0.2L, Direction::In},
    {ZoomChoice::RadioButton1, 0.5L, Direction::In},  {ZoomChoice::RadioButton8, 10.0L, Direction::Out},
    {ZoomChoice::RadioButton6, 5.0L, Direction::Out}, {ZoomChoice::RadioButton2, 2.0L, Direction::Out},
};
constexpr ZoomRule kZRules[] = {
    {ZoomChoice::RadioButton3, 0.5L, Direction::In},
    {ZoomChoice::RadioButton10, 0.2L, Direction::In},
    {ZoomChoice::RadioButton4, 2.0L, Direction::Out},
    {ZoomChoice::RadioButton11, 5.0L, Direction::Out},
};

constexpr RedrawPlan kNothing{false, false};
constexpr RedrawPlan kMandelOnly{true, false};
constexpr RedrawPlan kMandelThenJulia{true, true};
constexpr RedrawPlan kJuliaOnly{false, true};

void Recentre(PlaneView& view, std::int32_t x, std::int32_t y)
{
    const PlanePoint centre = PixelToPlane(view, x, y);
    view.Xc = centre.X;
    view.Yc = centre.Y;
}

// Makes each test in order on the current half-extent; one that holds scales both
// half-extents about the centre. Only one choice is current, so at most one factor applies.
void Zoom(PlaneView& view, std::span<const ZoomRule> rules, Real zoomOutBelow, ZoomChoice choice)
{
    for (const ZoomRule& rule : rules) {
        const bool allowed = rule.direction == Direction::In ? view.HalfX > kZoomInAbove : view.HalfX < zoomOutBelow;
        if (allowed && rule.choice == choice) {
            view.HalfX = view.HalfX * rule.factor;
            view.HalfY = view.HalfY * rule.factor;
        }
    }
}

RedrawPlan ZoomPPlane(ExplorerState& state, std::int32_t x, std::int32_t y, ZoomChoice choice)
{
    Recentre(state.PView, x, y);
    Zoom(state.PView, kPRules, kPZoomOutBelow, choice);
    DeriveView(state.PView);
    // The parameter stays the same plane point; its marker follows the new view, possibly
    // outside the rectangle, where the draw leaves it out.
    const PixelPos marker = PlaneToPixel(state.PView, state.Px, state.Py);
    state.MarkX = marker.X;
    state.MarkY = marker.Y;
    return kMandelOnly;
}

RedrawPlan PickParameter(ExplorerState& state, std::int32_t x, std::int32_t y)
{
    const PlanePoint parameter = PixelToPlane(state.PView, x, y);
    state.Px = parameter.X;
    state.Py = parameter.Y;
    // Strictly inside the P plane, so the pixel fits the 16-bit marker fields.
    state.MarkX = static_cast<std::uint16_t>(x);
    state.MarkY = static_cast<std::uint16_t>(y);
    return kMandelThenJulia;
}

RedrawPlan ZoomZPlane(ExplorerState& state, std::int32_t x, std::int32_t y, ZoomChoice choice)
{
    Recentre(state.ZView, x, y);
    Zoom(state.ZView, kZRules, kZZoomOutBelow, choice);
    // Not derived here: the Z plane's draw begins by deriving its view.
    return kJuliaOnly;
}

}  // namespace

ZoomChoice ZoomChoiceFromChecked(const std::array<bool, 11>& checked)
{
    for (std::size_t i = 0; i < checked.size(); ++i) {
        if (checked[i]) {
            return static_cast<ZoomChoice>(static_cast<int>(ZoomChoice::RadioButton1) + static_cast<int>(i));
        }
    }
    return ZoomChoice::None;
}

RedrawPlan HandlePlanePress(ExplorerState& state, MouseButton button, std::int32_t x, std::int32_t y,
                            ZoomChoice choice)
{
    const bool inP = StrictlyInside(state.PView, x, y);
    if (inP && button == MouseButton::Left && state.Started) {
        return ZoomPPlane(state, x, y, choice);
    }
    if (inP && button == MouseButton::Right && state.Started) {
        return PickParameter(state, x, y);
    }
    if (StrictlyInside(state.ZView, x, y)) {
        return ZoomZPlane(state, x, y, choice);
    }
    return kNothing;
}

}  // namespace vortane
