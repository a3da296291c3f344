// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Colouring.h"
#include "DeepDecimal.h"

namespace vortane::deep {

// A view held exactly, for the proved arithmetic. Pixel (i, j) of the width x height grid
// (column i from the left, row j from the top) is the plane point
//   x = centreX - halfX + i * 2 halfX / (width - 1),
//   y = centreY - halfY + (height - 1 - j) * 2 halfY / (height - 1),
// in exact rational arithmetic. P plane: the point is c and the orbit starts at
// (startX, startY); Z plane: the point is the start value and c is (paramX, paramY). The
// count is the least n < limit with |z_n|^2 >= 4, or the limit, for z_{k+1} = z_k^degree + c
// computed exactly.
struct DeepView {
    PlaneKind plane = PlaneKind::P;
    int degree = 2;
    DeepDecimal centreX;
    DeepDecimal centreY;
    DeepDecimal halfX;
    DeepDecimal halfY;
    int width = 2;
    int height = 2;
    DeepDecimal startX;
    DeepDecimal startY;
    DeepDecimal paramX;
    DeepDecimal paramY;
    std::int32_t limit = 100;
};

inline constexpr int kMaxDeepSide = 65536;

// Why a view cannot be computed (degree outside 2..6, a side below 2 or above kMaxDeepSide,
// a half-extent that is not positive, a negative limit), or nothing when it can.
std::optional<std::string> DeepViewError(const DeepView& view);

// Whether the 80-bit engines resolve the view's pixel grid: every decimal reads as a finite
// extended value within the plane's magnitude bound, the derived pixel steps are normal
// numbers, and the extended plane coordinates of the columns (and of the rows) are all
// distinct and in order, as the x87 engines derive them from the view's centre and half-extents.
bool X87ResolvesView(const DeepView& view);

}  // namespace vortane::deep
