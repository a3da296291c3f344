// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "FlintValues.h"

namespace vortane::deep {

inline constexpr int kMaxDeepDegree = 6;

// Step k of a reference orbit in doubles, with rigorous bounds against the exact orbit:
// |Z_k - (zr + i zi)| <= rho, and the coefficients of the binomial form
// (Z + w)^d - Z^d = sum_{j=1..d} a_j w^j, a_j = C(d, j) Z_k^(d-j), held for j = 1..d-1 as
// |a_j - (ar[j] + i ai[j])| <= ae[j], with am[j] >= |ar[j] + i ai[j]| (a_d = 1 exactly).
struct RefStep {
    double zr = 0;
    double zi = 0;
    double rho = 0;
    // Z_k - Z_0, with |exact - (dr + i di)| <= de: a rebase forms the new delta from it,
    // exactly where z comes near Z_0.
    double dr = 0;
    double di = 0;
    double de = 0;
    double ar[kMaxDeepDegree] = {};
    double ai[kMaxDeepDegree] = {};
    double ae[kMaxDeepDegree] = {};
    double am[kMaxDeepDegree] = {};
};

// The reference orbit Z_0..Z_L of one exact point, computed in balls of `bits` bits. It ends at
// the first step whose |Z|^2 >= 4 is certain, at the limit, or before the first step whose
// ball radius exceeds `radiusCap` (the pixels rebase there).
struct ReferenceOrbit {
    long bits = 0;
    std::vector<RefStep> steps;
    bool stopped = false;
};

ReferenceOrbit ComputeReference(int degree, const ExactPoint& z0, const ExactPoint& c, std::int32_t limit,
                                long bits, double radiusCap, const std::atomic<bool>* stop);

}  // namespace vortane::deep
