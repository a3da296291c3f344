// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "BallOrbit.h"

#include <string>

#include "EscapeLoop.h"
#include "ExactGeometry.h"

namespace vortane::deep {

namespace {

// Exact rationals past this many bits in a part (the parts grow degree-fold per step) are
// beyond reach.
constexpr double kMaxExactBits = 1 << 24;

enum class Outcome { Counted, Undecided, Stopped };

struct Attempt {
    Outcome outcome = Outcome::Counted;
    std::int32_t count = 0;  // the count, or the step whose test was not decided
};

void SetPoint(acb_t out, const ExactPoint& p, long bits)
{
    arb_set_fmpq(acb_realref(out), p.x.v, bits);
    arb_set_fmpq(acb_imagref(out), p.y.v, bits);
}

// Steps the ball orbit from z (the value after `first` steps) at `bits`.
Attempt RunBalls(int degree, const ExactPoint& z, const ExactPoint& c, std::int32_t first, std::int32_t limit,
                 long bits, const std::atomic<bool>* stop, std::int64_t* steps)
{
    Acb zb, cb, t;
    Arb s, u, four;
    SetPoint(zb.v, z, bits);
    SetPoint(cb.v, c, bits);
    arb_set_ui(four.v, 4);
    for (std::int32_t n = first;; ++n) {
        if (n >= limit) {
            return {Outcome::Counted, limit};
        }
        arb_sqr(s.v, acb_realref(zb.v), bits);
        arb_sqr(u.v, acb_imagref(zb.v), bits);
        arb_add(s.v, s.v, u.v, bits);
        if (arb_ge(s.v, four.v)) {
            return {Outcome::Counted, n};
        }
        if (!arb_lt(s.v, four.v)) {
            return {Outcome::Undecided, n};
        }
        acb_pow_ui(t.v, zb.v, static_cast<ulong>(degree), bits);
        acb_add(zb.v, t.v, cb.v, bits);
        if (steps != nullptr) {
            ++*steps;
        }
        if ((n - first) % kStopCheckSteps == kStopCheckSteps - 1 && stop != nullptr &&
            stop->load(std::memory_order_relaxed)) {
            return {Outcome::Stopped, n};
        }
    }
}

double PartBits(const ExactPoint& p)
{
    return static_cast<double>(fmpz_bits(fmpq_numref(p.x.v)) + fmpz_bits(fmpq_denref(p.x.v)) +
                               fmpz_bits(fmpq_numref(p.y.v)) + fmpz_bits(fmpq_denref(p.y.v)));
}

// z after `n` exact steps from z0, when the rationals stay within reach.
bool ExactOrbit(int degree, const ExactPoint& z0, const ExactPoint& c, std::int32_t n, ExactPoint& z)
{
    double bits = PartBits(z0) + PartBits(c);
    for (std::int32_t k = 0; k < n; ++k) {
        bits *= degree;
        if (bits > kMaxExactBits) {
            return false;
        }
    }
    z = z0;
    Fmpq re, im, a, b;
    for (std::int32_t k = 0; k < n; ++k) {
        // (re + i im) = z^degree by repeated multiplication.
        fmpq_set(re.v, z.x.v);
        fmpq_set(im.v, z.y.v);
        for (int e = 1; e < degree; ++e) {
            fmpq_mul(a.v, re.v, z.x.v);
            fmpq_submul(a.v, im.v, z.y.v);
            fmpq_mul(b.v, re.v, z.y.v);
            fmpq_addmul(b.v, im.v, z.x.v);
            fmpq_set(re.v, a.v);
            fmpq_set(im.v, b.v);
        }
        fmpq_add(z.x.v, re.v, c.x.v);
        fmpq_add(z.y.v, im.v, c.y.v);
    }
    return true;
}

}  // namespace

std::int32_t BallEscapeCount(int degree, const ExactPoint& z0, const ExactPoint& c, std::int32_t limit,
                             long startBits, const std::atomic<bool>* stop, std::int64_t* steps)
{
    ExactPoint from = z0;
    std::int32_t first = 0;
    long bits = startBits < 64 ? 64 : startBits;
    for (;;) {
        const Attempt a = RunBalls(degree, from, c, first, limit, bits, stop, steps);
        if (a.outcome == Outcome::Counted) {
            return a.count;
        }
        if (a.outcome == Outcome::Stopped) {
            return kStoppedCount;
        }
        if (bits < kMaxBallBits) {
            bits *= 2;
            continue;
        }
        // No ball decides this test: |z_n|^2 may be exactly 4. Decide it with rationals.
        ExactPoint zn;
        if (!ExactOrbit(degree, z0, c, a.count, zn)) {
            throw UndecidableCount("the escape test of step " + std::to_string(a.count) +
                                   " cannot be decided: balls of " + std::to_string(kMaxBallBits) +
                                   " bits do not separate |z|^2 from 4 and exact rationals are out of reach");
        }
        Fmpq s, u, four;
        fmpq_mul(s.v, zn.x.v, zn.x.v);
        fmpq_mul(u.v, zn.y.v, zn.y.v);
        fmpq_add(s.v, s.v, u.v);
        fmpq_set_si(four.v, 4, 1);
        if (fmpq_cmp(s.v, four.v) >= 0) {
            return a.count;
        }
        // |z_n|^2 < 4 exactly: go on from the exact z_n (a ball of radius 0 there).
        from = zn;
        first = a.count;
    }
}

std::int32_t BallPixelCount(const DeepView& view, int i, int j)
{
    const ExactGeometry geometry(view);
    ExactPoint z0, c;
    geometry.Orbit(i, j, z0, c);
    return BallEscapeCount(view.degree, z0, c, view.limit, geometry.PixelBits());
}

}  // namespace vortane::deep
