// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QFont>

#include "ImageCanvas.h"

namespace vortane {

// The faces that stand in for the layout's fonts: the sans serif of the window font and
// the serif of the title plates, both metric-compatible with the usual Windows faces.
inline constexpr const char* kSansFamily = kDefaultFontFamily;
inline constexpr const char* kSerifFamily = "Liberation Serif";

// A font of the window's faces with the given character height in pixels.
QFont SansFont(int pixelHeight, bool bold = false);
QFont SerifFont(int pixelHeight, bool bold = false);

// The font the window's canvas writes with when asked for a character-cell height: the
// largest size of the sans serif whose line (ascent plus descent) fits in the cell. Cells
// below the smallest size the face is offered in are given that size, as a font mapper with
// only a few sizes of a face would do.
QFont CanvasFont(int cellHeight, bool bold);

// The smallest cell the canvas writes in: the cell of the window font.
inline constexpr int kSmallestCanvasCell = 13;

}  // namespace vortane
