// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PowerMap.h"

#include <algorithm>

namespace vortane {

// Out-of-range degrees are pulled into 2..6, so 1 reads as 2 and 9 reads as 6.
int ClampDegree(int degree)
{
    return std::clamp(degree, kMinDegree, kMaxDegree);
}

Real PowerRe(int degree, Real x, Real y)
{
    // Selects the template instantiation for the clamped degree. After clamping, the default arm
    // only receives 6.
    switch (ClampDegree(degree)) {
    case 2: return PowerRe<2>(x, y);
    case 3: return PowerRe<3>(x, y);
    case 4: return PowerRe<4>(x, y);
    case 5: return PowerRe<5>(x, y);
    default: return PowerRe<6>(x, y);
    }
}

Real PowerIm(int degree, Real x, Real y)
{
    // Same dispatch as PowerRe, so both parts always use one degree.
    switch (ClampDegree(degree)) {
    case 2: return PowerIm<2>(x, y);
    case 3: return PowerIm<3>(x, y);
    case 4: return PowerIm<4>(x, y);
    case 5: return PowerIm<5>(x, y);
    default: return PowerIm<6>(x, y);
    }
}

}  // namespace vortane
