// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include "EscapeEngine.h"
#include "ImageCanvas.h"
#include "PlaneRenderer.h"

namespace vortane::test {

inline constexpr QRect kPPlane(QPoint(50, 140), QPoint(450, 440));
inline constexpr QRect kZPlane(QPoint(630, 180), QPoint(830, 380));

// Both planes of a state drawn without a window, as vortane-render draws them, onto a
// canvas of the window's size, with the Julia image beside.
struct HeadlessPlanes {
    ImageCanvas window{1016, 718, clWhite};
    ImageCanvas julia{200, 200, clWhite};
};

inline HeadlessPlanes RenderHeadless(ExplorerState state, int degree, Channels p, Channels z, EscapeEngine& engine)
{
    HeadlessPlanes out;
    DrawMandel(state, out.window, MandelControls{degree, p, "."}, engine);
    DrawJulia(state, out.window, &out.julia, JuliaControls{z, "."}, engine);
    return out;
}

// The first pixel of an area where two pictures differ, or nothing; pixels inside `hole`
// (none by default) are passed over.
inline QString FirstDifference(const QImage& actual, const QImage& expected, const QRect& area,
                               const QRect& hole = QRect())
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!hole.contains(x, y) && actual.pixel(x, y) != expected.pixel(x, y)) {
                return QStringLiteral("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 0, 16)
                    .arg(expected.pixel(x, y), 0, 16);
            }
        }
    }
    return QString();
}

}  // namespace vortane::test
