// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <span>

#include "ExtendedReal.h"

namespace vortane {

// Base-2 logarithms in integers, the same bits on every machine (no C library logarithm).
//
// Fixed-point numbers here are signed 64-bit integers in units of 2^-32 ("Q32"):
// kFixedOne = 1.0.
//
// Method: the argument's 64-bit significand m (1 <= m < 2) is multiplied by a table value
// r_j ~ 1 / (1 + (j + 1/2) / 1024) picked by its top 10 fraction bits, which leaves
// y = m r_j = 1 + u with |u| <= 2^-11; log2 m = log2(1/r_j) + log2(1 + u), the latter as
// u (a1 + u (a2 + u a3)) with a1 = 1/ln 2, a2 = -1/(2 ln 2), a3 = 1/(3 ln 2) in 62-bit fixed
// point (four multiplications in all), and log2(1/r_j) from a table of 1024 values made at
// compile time by the exact squaring method (62 bits). The series' truncation error (below
// 2^-45.4) is always of one sign, so the table values are lowered by its bound: the value
// before the final rounding down to 2^-32 is never above the exact logarithm and at most
// 2^-45 below it, so the result is floor(log2(v) * 2^32) or one unit below it (checked
// against MPFR in the tests).
inline constexpr std::int64_t kFixedOne = std::int64_t{1} << 32;

// log2(v) in Q32 for a positive finite v; 0 for anything else (v <= 0, infinities, NaN).
std::int64_t Log2Fixed(Real v);

// log2(q * 2^-32) in Q32 for a positive Q32 number q; 0 for q <= 0.
std::int64_t Log2OfFixed(std::int64_t q);

// Log2Fixed(v[k]) into out[k], and Log2OfFixed(q[k]) into out[k], for whole arrays
// (out.size() >= the input's): the same values, faster, since the logarithms of neighbouring
// entries overlap in the processor (the smooth colouring takes two of every escaped pixel).
void Log2FixedOfEach(std::span<const Real> v, std::span<std::int64_t> out);
void Log2OfFixedOfEach(std::span<const std::int64_t> q, std::span<std::int64_t> out);

// log2(f) in Q62 for a 64-bit significand f with its top bit set (f / 2^63 in [1, 2)): the
// common core of both: never above the exact value times 2^62 and less than 2^17 units below
// it (0 exactly for f = 2^63; so slightly negative just above it).
std::int64_t Log2Significand(std::uint64_t f);

}  // namespace vortane
