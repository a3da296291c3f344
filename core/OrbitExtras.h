// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <span>

#include "Colouring.h"
#include "EscapeLoop.h"
#include "ExtendedReal.h"
#include "PowerMap.h"

namespace vortane {

// What the smooth and the distance colourings need of an escaped orbit besides its count.
//
// The count n stays the escape loop's. An escaped orbit is then replayed from its start with
// the escape loop's own steps (the same x87 operations in the same order, so z_n is the very
// value the count stopped at) and continued past the escape while |z|^2 < kExtrasRadiusSquared,
// at most kMaxExtraSteps steps. From |z|^2 >= 4 that takes 2 to 4 steps at degree 2 and 1 to
// 2 at degrees 3 to 6 for most points; orbits that leave the disc slowly (just outside the tip
// at c = -2, where |z| stays near 2 for a while) take more, and 64 steps cover |z| - 2 down
// to the last bits of the format. At |z| >= 2^8 the smooth value's error from the "+ c" of
// later steps is below 2^-16 of a count for |c| <= 4 (a gradient cycle would have to span less
// than 1/256 of a count for it to move a colour by one level), so the colour no longer shows
// the bailout circle; each step more would cost every escaped pixel a step for nothing a
// picture shows. |z| never overflows: before the last step |z|^2 < 2^16, so after it
// |z| <= 2^(8 d) + |c| with plane points below a few times 10^100.
//
// With the derivative, the replay also carries dz = d z_m / d(pixel's plane point):
// P plane dz <- d z^(d-1) dz + 1 from dz_0 = 0, Z plane dz <- d z^(d-1) dz from dz_0 = 1,
// each step using z before the step, in x87 arithmetic (see DerivativeStep).
//
// The replay is a pure function of the pixel's plane point, the job's other values and the
// count, so every engine that gives the same count gives the same extras, bit for bit. It runs
// only for the escaped pixels of jobs that ask for extras; the count loops are untouched.
enum class ExtrasKind : std::uint8_t {
    None,        // counts only
    Final,       // the final orbit value z_m (smooth colouring)
    Derivative,  // z_m and dz_m (distance estimate)
};

inline constexpr Real kExtrasRadiusSquared = 65536.0L;  // 2^16: |z| >= 2^8
inline constexpr std::int32_t kMaxExtraSteps = 64;

struct OrbitExtras {
    Real x = 0;   // z_m, m = count + extraSteps; the start value for a count that reached the limit
    Real y = 0;
    Real dx = 0;  // dz_m (Derivative only, else 0)
    Real dy = 0;
    std::int32_t extraSteps = 0;  // steps taken after the escape, 0..kMaxExtraSteps
};

// One step of the derivative with z = (x, y) before the step: w = z^(d-1) (z itself at
// degree 2, else the power map's polynomial of degree d - 1), u = d * w as (d*wx, d*wy), then
// dz <- u * dz as (ux*dx - uy*dy, ux*dy + uy*dx), then + 1 on the P plane.
template <int N>
inline void DerivativeStep(Real x, Real y, Real& dx, Real& dy, bool plusOne)
{
    Real wx = x;
    Real wy = y;
    if constexpr (N > 2) {
        wx = PowerRe<N - 1>(x, y);
        wy = PowerIm<N - 1>(x, y);
    }
    const Real ux = wx * N;
    const Real uy = wy * N;
    const Real nx = ux * dx - uy * dy;
    const Real ny = ux * dy + uy * dx;
    dx = plusOne ? nx + 1 : nx;
    dy = ny;
}

// `steps` steps of the orbit with its derivative from z = (x, y), dz = (dx, dy): each step
// first the derivative (from z before the step), then z itself.
template <int N>
inline void StepsWithDerivative(Real& x, Real& y, Real& dx, Real& dy, Real cx, Real cy, std::int32_t steps,
                                bool plusOne)
{
    for (std::int32_t i = 0; i < steps; ++i) {
        DerivativeStep<N>(x, y, dx, dy, plusOne);
        const Real t = PowerRe<N>(x, y) + cx;
        y = PowerIm<N>(x, y) + cy;
        x = t;
    }
}

// The steps past the escape from z_n = (x, y) with the derivative dz_n, as ReplayOrbit takes them.
template <int N>
inline void StepsPastEscapeWithDerivative(Real& x, Real& y, Real& dx, Real& dy, Real cx, Real cy,
                                          std::int32_t& extraSteps, bool plusOne)
{
    while (extraSteps < kMaxExtraSteps && x * x + y * y < kExtrasRadiusSquared) {
        StepsWithDerivative<N>(x, y, dx, dy, cx, cy, 1, plusOne);
        ++extraSteps;
    }
}

// The steps past the escape from z_n = (x, y), as ReplayOrbit takes them (final value only).
template <int N>
inline void StepsPastEscape(Real& x, Real& y, Real cx, Real cy, std::int32_t& extraSteps)
{
    while (extraSteps < kMaxExtraSteps && x * x + y * y < kExtrasRadiusSquared) {
        const Real t = PowerRe<N>(x, y) + cx;
        y = PowerIm<N>(x, y) + cy;
        x = t;
        ++extraSteps;
    }
}

// The extras of one orbit from z0 = (x0, y0) with parameter (cx, cy) whose escape count is
// `count` (< limit; for count >= limit the orbit did not escape and the result is z0 with no
// extra steps). `plusOne`: the derivative is taken with respect to c (P plane), else z0.
template <int N>
inline OrbitExtras ReplayOrbit(Real x0, Real y0, Real cx, Real cy, std::int32_t count, std::int32_t limit,
                               ExtrasKind kind, bool plusOne)
{
    OrbitExtras e;
    Real x = x0;
    Real y = y0;
    if (count >= limit || count < 0) {
        e.x = x;
        e.y = y;
        return e;
    }
    if (kind == ExtrasKind::Derivative) {
        Real dx = plusOne ? 0 : 1;
        Real dy = 0;
        StepsWithDerivative<N>(x, y, dx, dy, cx, cy, count, plusOne);
        StepsPastEscapeWithDerivative<N>(x, y, dx, dy, cx, cy, e.extraSteps, plusOne);
        e.dx = dx;
        e.dy = dy;
    } else {
        std::int32_t i = 0;
        EscapeSteps<N>(x, y, cx, cy, i, count);
        StepsPastEscape<N>(x, y, cx, cy, e.extraSteps);
    }
    e.x = x;
    e.y = y;
    return e;
}

// The same for a degree held in a variable (clamped into 2..6) on a plane: P-plane pixels are
// the parameter (px, py) with the orbit from (startX, startY), Z-plane pixels the start value
// (px, py) with the parameter (cx, cy).
OrbitExtras PixelExtras(int degree, PlaneKind plane, Real px, Real py, Real startX, Real startY, Real cx, Real cy,
                        std::int32_t count, std::int32_t limit, ExtrasKind kind);

// The extras of one column of pixels at x = colX with rowY[k] and counts[k] into out[k]
// (ExtrasKind::None: no replay, every out[k] all zero).
// At degree 2 the final values (not the derivative) are replayed two orbits at a time by the
// x87 pair step (PairStepX87.h), which takes each lane through the escape loop's own
// operations: the same bits as ReplayOrbit, in about half the time.
void ColumnExtras(int degree, PlaneKind plane, Real colX, std::span<const Real> rowY, Real startX, Real startY,
                  Real cx, Real cy, std::span<const std::int32_t> counts, std::int32_t limit, ExtrasKind kind,
                  std::span<OrbitExtras> out);

// Final values from the escape states an engine kept (ColumnOrbits::escapeX/escapeY: z_n of
// each escaped pixel): the steps past the escape as ReplayOrbit takes them, so the same bits
// as ColumnExtras with ExtrasKind::Final, without the replay. With escapeDx/escapeDy (dz_n,
// ColumnOrbits::escapeDx/escapeDy) the derivative is carried through those steps too: the same
// bits as ColumnExtras with ExtrasKind::Derivative. With escapePast (ColumnOrbits::escapePast),
// a pixel whose count already took its steps past the escape keeps them.
void ColumnFinalValuesFromEscapes(int degree, PlaneKind plane, Real colX, std::span<const Real> rowY, Real startX,
                                  Real startY, Real cx, Real cy, std::span<const std::int32_t> counts,
                                  std::int32_t limit, const Real* escapeX, const Real* escapeY,
                                  std::span<OrbitExtras> out, const Real* escapeDx = nullptr,
                                  const Real* escapeDy = nullptr, const std::int32_t* escapePast = nullptr);

// The same final values (ExtrasKind::Final) left in the kept escape states themselves, with no
// OrbitExtras in between: afterwards, for every pixel whose count is below the limit,
// escapeX[k], escapeY[k] and escapePast[k] hold the x, y and extraSteps that
// ColumnFinalValuesFromEscapes with this escapePast gives it (for a count below 0 the start
// value and 0). Pixels at the limit are left as they are.
void CompleteFinalValuesInPlace(int degree, PlaneKind plane, Real colX, std::span<const Real> rowY, Real startX,
                                Real startY, Real cx, Real cy, std::span<const std::int32_t> counts,
                                std::int32_t limit, Real* escapeX, Real* escapeY, std::int32_t* escapePast);

}  // namespace vortane
