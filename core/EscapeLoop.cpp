// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "EscapeLoop.h"

namespace vortane {

std::int32_t EscapeCount(int degree, Real x0, Real y0, Real cx, Real cy, std::int32_t limit)
{
    switch (ClampDegree(degree)) {
    case 2: return EscapeCount<2>(x0, y0, cx, cy, limit);
    case 3: return EscapeCount<3>(x0, y0, cx, cy, limit);
    case 4: return EscapeCount<4>(x0, y0, cx, cy, limit);
    case 5: return EscapeCount<5>(x0, y0, cx, cy, limit);
    default: return EscapeCount<6>(x0, y0, cx, cy, limit);
    }
}

}  // namespace vortane
