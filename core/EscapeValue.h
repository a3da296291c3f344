// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <span>

#include "ExtendedReal.h"
#include "FixedLog2.h"
#include "OrbitExtras.h"

namespace vortane {

// The continuous escape value of an escaped pixel, in Q32 (FixedLog2.h):
//   nu = m + 1 - log_d(log2 |z_m|),  m = count + extraSteps,
// with |z_m|^2 = x*x + y*y in x87 arithmetic and both logarithms by Log2Fixed / Log2OfFixed
// (log_d(v) = log2(v) / log2(d), the division in integers; exact for d = 2 and 4). Since
// log2|z_m| ~ d^k log2|z_n| after k extra steps, nu lies in (n, n + 1] up to the "+ c" terms
// and moves continuously from a count to the next: at the escape radius 2, log_d(log2 2) = 0.
// Interior pixels (count >= limit) give limit * kFixedOne; m + 1 saturates at 2^31 - 2.
std::int64_t SmoothValue(int degree, std::int32_t count, std::int32_t limit, const OrbitExtras& extras);

// SmoothValue of every pixel of a column into out[k] (out.size() >= counts.size()), faster.
void SmoothValues(int degree, std::span<const std::int32_t> counts, std::int32_t limit,
                  std::span<const OrbitExtras> extras, std::span<std::int64_t> out);

// The exterior distance estimate of an escaped pixel in pixels, Q32:
//   distance = (1/2) |z_m| ln|z_m| / |dz_m| / pixelSpacing,
// the Koebe lower-bound form: as the potential goes to 0 near the set, the true distance lies
// between this and 4 times it (Koebe's quarter theorem on the conformal map of the outside).
// The factor is the same for every degree: the potential G = ln|z_m| / d^m and its gradient
// |dz_m| / (|z_m| d^m) give G / |grad G| = |z_m| ln|z_m| / |dz_m|, free of d.
// x87 operations in the order written, sqrt correctly rounded, ln|z| = log2|z| * ln 2 with
// Log2Fixed; dz is scaled by a power of two (exact) before its square so that it never
// overflows. Saturates at kMaxDistance; interior pixels and a vanishing estimate give 0.
inline constexpr std::int64_t kMaxDistance = std::int64_t{1} << 62;  // 2^30 pixels
std::int64_t DistanceEstimate(std::int32_t count, std::int32_t limit, const OrbitExtras& extras, Real pixelSpacing);

}  // namespace vortane
