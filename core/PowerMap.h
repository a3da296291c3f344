// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include "ExtendedReal.h"

namespace vortane {

// z^n for n = 2..6 as explicit real and imaginary polynomials. Every product is evaluated
// left to right with each partial product rounded, and the additions in the order of the
// parentheses: C++ evaluates a*b*c as (a*b)*c and a-b+c as (a-b)+c, and without fast-math
// the compiler keeps that order. Changing any order changes the last bits, and through the
// escape counts individual pixels. Do not "simplify" these expressions.
template <int N>
inline Real PowerRe(Real x, Real y)
{
    static_assert(N >= 2 && N <= 6, "degree 2 to 6");
    if constexpr (N == 2) {
        return x * x - y * y;
    } else if constexpr (N == 3) {
        return x * x * x - x * 3 * y * y;
    } else if constexpr (N == 4) {
        return (x * x * x * x - x * 6 * x * y * y) + y * y * y * y;
    } else if constexpr (N == 5) {
        return (x * x * x * x * x - x * 10 * x * x * y * y) + x * 5 * y * y * y * y;
    } else {
        return ((x * x * x * x * x * x - x * 15 * x * x * x * y * y) + x * 15 * x * y * y * y * y) -
               y * y * y * y * y * y;
    }
}

template <int N>
inline Real PowerIm(Real x, Real y)
{
    static_assert(N >= 2 && N <= 6, "degree 2 to 6");
    if constexpr (N == 2) {
        return x * 2 * y;
    } else if constexpr (N == 3) {
        return x * 3 * x * y - y * y * y;
    } else if constexpr (N == 4) {
        return x * 4 * x * x * y - x * 4 * y * y * y;
    } else if constexpr (N == 5) {
        return (x * 5 * x * x * x * y - x * 10 * x * y * y * y) + y * y * y * y * y;
    } else {
        return (x * 6 * x * x * x * x * y - x * 20 * x * x * y * y * y) + x * 6 * y * y * y * y * y;
    }
}

// The valid degrees; anything else is clamped into this range by the run-time forms.
inline constexpr int kMinDegree = 2;
inline constexpr int kMaxDegree = 6;
int ClampDegree(int degree);

// Run-time forms for a degree held in a variable.
Real PowerRe(int degree, Real x, Real y);
Real PowerIm(int degree, Real x, Real y);

}  // namespace vortane
