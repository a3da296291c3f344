// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <algorithm>
#include <array>

#include "EscapeKernel.h"
#include "PairStepX87.h"

namespace vortane {

namespace {

// Degree-2 lanes compare their state with the saved one every kCheckEvery steps of their
// own: often enough to catch cycles early, rarely enough that the comparisons (80-bit loads)
// and the calls into the pair step cost little next to the steps themselves.
constexpr std::int32_t kCheckEvery = 64;

// The bookkeeping of one lane of the degree-2 pair: which pixel, how many steps, cycle state.
struct LaneBook {
    int row = 0;
    std::int32_t steps = 0;
    bool escaped = false;  // a probe saw the orbit escape: `steps` is its count
    std::int32_t taken = -1;  // once a repeat or a proof ended the orbit: the steps it took
    CycleWatch watch;
};

template <PlaneKind K>
Real OrbitCx(const ColumnOrbits& in)
{
    return K == PlaneKind::P ? in.colX : in.cx;
}

template <PlaneKind K>
Real OrbitCy(const ColumnOrbits& in, int row)
{
    return K == PlaneKind::P ? in.rowY[row] : in.cy;
}

// One orbit at a time, with cycle detection and proofs of boundedness. A stop ends the orbit
// that runs within kStopCheckSteps steps (its count is then kStoppedCount) and the column.
// Keep: also keep the escape states (ColumnOrbits::escapeX, escapeY), in an instantiation of
// its own so that the plain counts are compiled as without it; Derivative: also carry the
// derivative and keep it at the escape (escapeDx, escapeDy), in one more.
template <int N, PlaneKind K, bool Keep, bool Derivative>
void CountOne(const ColumnOrbits& in, int k, CycleWatch& watch, bool& neighbourEndedEarly, std::int32_t* out)
{
    constexpr Carry kCarry = !Derivative            ? Carry::None
                             : K == PlaneKind::P ? Carry::DerivativeOfParameter
                                                 : Carry::DerivativeOfStart;
    const Real x0 = K == PlaneKind::P ? in.startX : in.colX;
    const Real y0 = K == PlaneKind::P ? in.startY : in.rowY[k];
    watch.Start(x0, y0, neighbourEndedEarly, K == PlaneKind::Z);
    Real escape[2];
    Real derivative[2] = {K == PlaneKind::P ? Real{0} : Real{1}, 0};
    out[k] = FinishOrbit<N, Keep, kCarry>(x0, y0, OrbitCx<K>(in), OrbitCy<K>(in, k), 0, in.limit, watch,
                                          in.proveBounded, in.stepsTaken, in.trapCycles, in.stop, escape, derivative);
    if constexpr (Keep) {
        in.KeepEscape(k, escape[0], escape[1]);
    }
    if constexpr (Derivative) {
        in.escapeDx[k] = derivative[0];
        in.escapeDy[k] = derivative[1];
    }
    neighbourEndedEarly = watch.endedEarly;
}

template <int N, PlaneKind K, bool Keep, bool Derivative = false>
void CountSingly(const ColumnOrbits& in, std::int32_t* out)
{
    bool neighbourEndedEarly = false;
    CycleWatch watch;
    for (int k = 0; k < in.rows && !in.Stopped(); ++k) {
        CountOne<N, K, Keep, Derivative>(in, k, watch, neighbourEndedEarly, out);
    }
}

// With the derivative wanted, the escape state and the derivative of an orbit counted without
// them: its count's steps again from the start, with the derivative.
template <int N, PlaneKind K>
void ReplayWithDerivative(const ColumnOrbits& in, int k, std::int32_t count)
{
    if (count < 0 || count >= in.limit) {
        return;
    }
    Real x = K == PlaneKind::P ? in.startX : in.colX;
    Real y = K == PlaneKind::P ? in.startY : in.rowY[k];
    Real dx = K == PlaneKind::P ? 0 : 1;
    Real dy = 0;
    StepsWithDerivative<N>(x, y, dx, dy, OrbitCx<K>(in), OrbitCy<K>(in, k), count, K == PlaneKind::P);
    in.escapeX[k] = x;
    in.escapeY[k] = y;
    in.escapeDx[k] = dx;
    in.escapeDy[k] = dy;
}

// Degree 2: two orbits side by side in the x87 pair step. When a lane's orbit ends, the lane
// takes the column's next pixel; when the column has none left, the other orbit finishes alone.
// Derivative: the derivative does not fit the pair, so only pixels after one that was ended
// early by a repeat or a proof (likely bounded too, needing no derivative) go into the pair,
// and those of them that escape are replayed with the derivative; the others are counted
// alone carrying it.
template <PlaneKind K, bool Keep, bool Derivative = false>
class Degree2Column {
public:
    Degree2Column(const ColumnOrbits& in, std::int32_t* out) : in_(in), out_(out) { pair_.cx = OrbitCx<K>(in); }

    void Run()
    {
        if (in_.rows < 2) {
            CountSingly<2, K, Keep, Derivative>(in_, out_);
            return;
        }
        if (!Start(0)) {
            return;
        }
        if (!Start(1)) {
            FinishAlone(0);
            return;
        }
        // The stop flag is looked at once per pair run (at most kCheckEvery steps).
        while (!in_.Stopped()) {
            // A lane that reached the limit (or found a cycle or a proof), or escaped in a
            // probe, is finished.
            const int settled = Settled(0) ? 0 : Settled(1) ? 1 : -1;
            if (settled >= 0) {
                if (!EndLane(settled)) {
                    return;
                }
                continue;
            }
            // With the escape states wanted, the pair step that takes an escaped lane one step
            // on and keeps the square that failed its test: the plain step's speed, and the first
            // of the steps past the escape taken (ColumnOrbits::escapePast).
            constexpr bool kKeepInPair = Keep && !Derivative;
            const PairRun run = kKeepInPair ? StepOrbitPairFinishing(pair_, StepsToRun()) : StepOrbitPair(pair_, StepsToRun());
            if (run.stop == PairStop::Done) {
                book_[0].steps += run.done;
                book_[1].steps += run.done;
                CheckCycle(0);
                CheckCycle(1);
                continue;
            }
            const int escaped = run.stop == PairStop::Lane0Escaped ? 0 : 1;
            book_[0].steps += run.done + (escaped == 1 ? 1 : 0);
            book_[1].steps += run.done;
            if constexpr (kKeepInPair) {
                KeepEscapeStepped(escaped);
            }
            if (!EndLane(escaped)) {
                return;
            }
        }
    }

private:
    bool Settled(int lane) const { return book_[lane].escaped || book_[lane].steps >= in_.limit; }

    // Gives the lane the column's next pixel for the pair; false when there is none left.
    // With the derivative, the pixels before it that are likely to escape are counted alone.
    bool Start(int lane)
    {
        if constexpr (Derivative) {
            while (next_ < in_.rows && !neighbourEndedEarly_ && !in_.Stopped()) {
                const int k = next_++;
                CountOne<2, K, Keep, true>(in_, k, aloneWatch_, neighbourEndedEarly_, out_);
            }
        }
        if (next_ >= in_.rows) {
            return false;
        }
        LaneBook& b = book_[lane];
        b.row = next_++;
        b.steps = 0;
        b.escaped = false;
        b.taken = -1;
        if constexpr (K == PlaneKind::P) {
            pair_.x[lane] = in_.startX;
            pair_.y[lane] = in_.startY;
        } else {
            pair_.x[lane] = in_.colX;
            pair_.y[lane] = in_.rowY[b.row];
        }
        pair_.cy[lane] = OrbitCy<K>(in_, b.row);
        b.watch.Start(pair_.x[lane], pair_.y[lane], neighbourEndedEarly_, K == PlaneKind::Z);
        return true;
    }

    // Both lanes stop at the limit and at their own check points.
    int StepsToRun() const
    {
        std::int32_t steps = kCheckEvery;
        for (const LaneBook& b : book_) {
            steps = std::min({steps, in_.limit - b.steps, kCheckEvery - b.steps % kCheckEvery});
        }
        return steps;
    }

    // At the lane's check points: a repeat of the saved state, then, when due, a probe for a
    // proof of boundedness. The probe takes the lane's next steps one orbit at a time.
    void CheckCycle(int lane)
    {
        LaneBook& b = book_[lane];
        if (b.steps % kCheckEvery != 0) {
            return;
        }
        if (b.watch.Repeats(pair_.x[lane], pair_.y[lane], b.steps)) {
            b.taken = b.steps;
            b.steps = in_.limit;
            return;
        }
        if (!in_.proveBounded || b.steps >= in_.limit) {
            return;
        }
        if (b.watch.trap.period > 0 && b.steps >= b.watch.nextTrapCheck && b.watch.Trapped(pair_.x[lane], pair_.y[lane], b.steps)) {
            b.taken = b.steps;
            b.steps = in_.limit;
            return;
        }
        if (b.steps < b.watch.nextProbe) {
            return;
        }
        const ProbeResult probe = ProbeOrbit<2>(pair_.x[lane], pair_.y[lane], pair_.cx, pair_.cy[lane], b.steps, in_.limit);
        b.steps = probe.steps;
        if (probe.end == ProbeEnd::Bounded) {
            b.taken = probe.reached;
            b.watch.endedEarly = probe.reached < in_.limit;
        }
        if (probe.end == ProbeEnd::Escaped) {
            b.escaped = true;
            if constexpr (Keep && !Derivative) {
                in_.KeepEscape(b.row, probe.x, probe.y);
            }
        } else if (probe.end == ProbeEnd::Open) {
            pair_.x[lane] = probe.x;
            pair_.y[lane] = probe.y;
            b.watch.ProbeFailed<2>(probe, pair_.cx, pair_.cy[lane], in_.trapCycles, in_.limit);
        }
    }

    // Writes the lane's count and gives it the next pixel. With no pixel left, finishes the
    // other lane alone and returns false: the column is done.
    bool EndLane(int lane)
    {
        WriteCount(lane, book_[lane].steps);
        neighbourEndedEarly_ = book_[lane].watch.endedEarly;
        if (Start(lane)) {
            return true;
        }
        FinishAlone(1 - lane);
        return false;
    }

    void FinishAlone(int lane)
    {
        LaneBook& b = book_[lane];
        if (b.escaped || b.steps >= in_.limit) {
            WriteCount(lane, b.steps);
        } else {
            Real escape[2];
            const std::int32_t count = FinishOrbit<2, Keep && !Derivative>(
                pair_.x[lane], pair_.y[lane], pair_.cx, pair_.cy[lane], b.steps, in_.limit, b.watch,
                in_.proveBounded, in_.stepsTaken, in_.trapCycles, in_.stop, escape);
            out_[b.row] = count;
            if constexpr (Derivative) {
                ReplayWithDerivative<2, K>(in_, b.row, count);
            } else if constexpr (Keep) {
                in_.KeepEscape(b.row, escape[0], escape[1]);
            }
        }
    }

    // The count of a lane's orbit that ended in the pair (or in a probe).
    void WriteCount(int lane, std::int32_t count)
    {
        const LaneBook& b = book_[lane];
        out_[b.row] = count;
        CountTaken(b);
        if constexpr (Derivative) {
            ReplayWithDerivative<2, K>(in_, b.row, count);
        }
    }

    // The lane escaped in StepOrbitPairFinishing, which left it at z_(n+1) with |z_n|^2 in s:
    // the rest of its steps past the escape from there, alone (a few steps). When |z_n|^2 was
    // already at the extras' radius (or NaN), z_n itself is the final value; it is taken again
    // from the orbit's start (each of those steps passed its bailout test). That takes |c| >
    // 252, where counts are a step or two. Without escapePast, z_n is kept that way too.
    void KeepEscapeStepped(int lane)
    {
        const LaneBook& b = book_[lane];
        Real x = pair_.x[lane];
        Real y = pair_.y[lane];
        std::int32_t extra = 1;
        if (in_.escapePast == nullptr || !(pair_.s[lane] < kExtrasRadiusSquared)) {
            x = K == PlaneKind::P ? in_.startX : in_.colX;
            y = K == PlaneKind::P ? in_.startY : in_.rowY[b.row];
            std::int32_t i = 0;
            EscapeSteps<2>(x, y, pair_.cx, pair_.cy[lane], i, b.steps);
            extra = 0;
        } else {
            StepsPastEscape<2>(x, y, pair_.cx, pair_.cy[lane], extra);
        }
        in_.escapeX[b.row] = x;
        in_.escapeY[b.row] = y;
        if (in_.escapePast != nullptr) {
            in_.escapePast[b.row] = extra;
        }
    }

    void CountTaken(const LaneBook& b) const
    {
        if (in_.stepsTaken) {
            *in_.stepsTaken += b.taken >= 0 ? b.taken : b.steps;
        }
    }

    const ColumnOrbits& in_;
    std::int32_t* out_;
    OrbitPair pair_;
    std::array<LaneBook, 2> book_;
    int next_ = 0;
    bool neighbourEndedEarly_ = false;  // the orbit finished last was ended by a repeat or a proof
    CycleWatch aloneWatch_;  // with the derivative: the watch of the orbits counted alone
};

// Degrees 3 to 6 run one orbit at a time: a single step already holds many independent
// products for the x87 unit to overlap, and two orbits written in C++ do not fit the eight
// x87 registers (GCC spills them; measured 0.8 to 1.1 times the speed of one orbit).
template <int N, PlaneKind K, bool Keep, bool Derivative>
void CountColumn(const ColumnOrbits& in, std::int32_t* out)
{
    if constexpr (N == 2) {
        Degree2Column<K, Keep, Derivative>(in, out).Run();
    } else {
        CountSingly<N, K, Keep, Derivative>(in, out);
    }
}

template <PlaneKind K, bool Keep, bool Derivative>
void CountColumnOfDegree(int degree, const ColumnOrbits& in, std::int32_t* out)
{
    switch (ClampDegree(degree)) {
    case 2: CountColumn<2, K, Keep, Derivative>(in, out); break;
    case 3: CountColumn<3, K, Keep, Derivative>(in, out); break;
    case 4: CountColumn<4, K, Keep, Derivative>(in, out); break;
    case 5: CountColumn<5, K, Keep, Derivative>(in, out); break;
    default: CountColumn<6, K, Keep, Derivative>(in, out); break;
    }
}

template <PlaneKind K>
void CountColumnOfPlane(int degree, const ColumnOrbits& in, std::int32_t* out)
{
    if (in.escapeX != nullptr && in.escapeDx != nullptr) {
        CountColumnOfDegree<K, true, true>(degree, in, out);
    } else if (in.escapeX != nullptr) {
        CountColumnOfDegree<K, true, false>(degree, in, out);
    } else {
        CountColumnOfDegree<K, false, false>(degree, in, out);
    }
}

}  // namespace

void EscapeColumn(int degree, PlaneKind plane, const ColumnOrbits& in, std::int32_t* out)
{
    if (plane == PlaneKind::P) {
        CountColumnOfPlane<PlaneKind::P>(degree, in, out);
    } else {
        CountColumnOfPlane<PlaneKind::Z>(degree, in, out);
    }
}

}  // namespace vortane
