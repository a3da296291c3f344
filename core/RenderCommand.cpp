// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "RenderCommand.h"

#include <charconv>
#include <system_error>

namespace vortane {

std::string ExactDecimal(Real value)
{
    // The scientific form without a precision has the fewest significant digits with which
    // from_chars reads the same value back; both round correctly, as strtold does, and
    // neither looks at the locale. That many digits, in the general form ("-0.75" rather than
    // "-7.5e-01"), is the same decimal number written for people.
    char text[64];
    const auto shortest = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    if (shortest.ec != std::errc()) {
        return {};
    }
    int digits = 0;
    for (const char* c = text; c != shortest.ptr && *c != 'e'; ++c) {
        digits += *c >= '0' && *c <= '9';
    }
    const auto general = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    if (general.ec != std::errc()) {
        return {};
    }
    return std::string(text, general.ptr);
}

DrawnPlane DrawnPlaneOf(const ExplorerState& state, PlaneKind plane, const Channels& channels)
{
    const bool p = plane == PlaneKind::P;
    const PlaneView& view = p ? state.PView : state.ZView;
    DrawnPlane drawn;
    drawn.plane = plane;
    drawn.degree = state.Degree;
    drawn.xc = view.Xc;
    drawn.yc = view.Yc;
    drawn.halfX = view.HalfX;
    drawn.halfY = view.HalfY;
    drawn.px = state.Px;
    drawn.py = state.Py;
    drawn.limit = p ? state.MNmax : state.JNmax;
    drawn.colors = p ? state.MColors : state.JColors;
    drawn.channels = channels;
    return drawn;
}

std::string RenderCommandLine(const DrawnPlane& drawn, std::string_view imageName)
{
    const bool p = drawn.plane == PlaneKind::P;
    // Values that may start with '-' are joined to their option with '=', so they are never
    // read as an option of their own.
    std::string line = "vortane-render --plane ";
    line += p ? "p" : "z";
    line += " --degree " + std::to_string(drawn.degree);
    line += " --centre=" + ExactDecimal(drawn.xc) + "," + ExactDecimal(drawn.yc);
    line += " --half=" + ExactDecimal(drawn.halfX);
    if (drawn.halfY != drawn.halfX) {
        line += " --half-y=" + ExactDecimal(drawn.halfY);
    }
    if (!p) {
        line += " --param=" + ExactDecimal(drawn.px) + "," + ExactDecimal(drawn.py);
    }
    line += " --limit " + std::to_string(drawn.limit);
    line += " --colors " + std::to_string(drawn.colors);
    line += " --channels ";
    line += drawn.channels.R ? '1' : '0';
    line += drawn.channels.G ? '1' : '0';
    line += drawn.channels.B ? '1' : '0';
    line += " --image ";
    line += imageName;
    return line;
}

}  // namespace vortane
