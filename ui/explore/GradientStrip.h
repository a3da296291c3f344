// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include "Gradient.h"

namespace vortane {

// A gradient drawn as a strip of `width` x `height` pixels from left (position 0) to right
// (position 1), each column the gradient's table entry at the column's middle: the colours a
// picture gets from it.
QImage GradientStripImage(const Gradient& gradient, int width, int height);

// A stop's position as the shortest decimal (at most 6 digits after the point) that the
// gradient file's reader rounds back to the same 1/65536: 19661 / 65536 is "0.3".
QString StopPositionText(std::uint32_t position);

// The gradient as a gradient file reads it (ReadGradientText): a comment line with its name,
// then one stop a line, its position (StopPositionText) and its colour as #RRGGBB.
QString GradientFileText(const Gradient& gradient);

// A colour as Qt has it and back.
inline QRgb ToQRgb(Colour colour)
{
    return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
}
inline QColor ToQColor(Colour colour)
{
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}
inline Colour FromQColor(const QColor& colour)
{
    return Colour(colour.red() & 0xFF) | Colour(colour.green() & 0xFF) << 8 | Colour(colour.blue() & 0xFF) << 16;
}
// #RRGGBB, as the gradient file and --interior write it.
QString ColourCode(Colour colour);

}  // namespace vortane
