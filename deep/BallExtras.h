// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <atomic>
#include <cstdint>

#include "ExactGeometry.h"
#include "FlintValues.h"
#include "OrbitExtras.h"

namespace vortane::deep {

// The finest pixel step (as a power of two) the distance colouring takes: the step is rounded
// to the 80-bit format, whose normal numbers reach down to about 1e-4931.
inline constexpr long kMinDistanceStepLog2 = -16270;  // about 1e-4898

// The nearest 80-bit value of an arf (ties to even): rounded once to 64 bits by Arb, then
// scaled by its power of two, which is exact for every normal result.
Real NearestReal(const arf_t x);
// The nearest 80-bit value of a rational, through a ball of 192 bits.
Real NearestReal(const fmpq_t x);

// The pixel step (column to column) of a view, rounded to the 80-bit format by NearestReal.
Real PixelStepReal(const ExactGeometry& geometry);

// The extras of one escaped orbit in the proved arithmetic. The count n comes from whichever
// method proved it; the extras are then the same function of the exact z0 and c whichever
// that was: the orbit (and, for ExtrasKind::Derivative, dz <- d z^(d-1) dz, + 1 on the P
// plane, from dz_0 = 0 on the P plane and 1 on the Z plane, each from z before the step) is
// taken n steps in balls of `bits` bits, z_n and dz_n are the midpoints rounded by
// NearestReal, and the steps past the escape are the 80-bit ones (ColumnFinalValuesFromEscapes)
// with c rounded by NearestReal. Deterministic: Arb's balls at a fixed precision and x87
// operations in a fixed order. A count at or past the limit gives the rounded start value
// (z0 on the Z plane, the start value on the P plane) and no steps, as ReplayOrbit does.
// Returns false when `stop` was seen set.
bool BallOrbitExtras(int degree, PlaneKind plane, const ExactPoint& z0, const ExactPoint& c, std::int32_t count,
                     std::int32_t limit, ExtrasKind kind, long bits, const std::atomic<bool>* stop,
                     OrbitExtras& out);

}  // namespace vortane::deep
