// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "OrbitExtras.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "PairStepX87.h"

namespace vortane {

namespace {

template <int N>
void ColumnExtrasOf(PlaneKind plane, Real colX, std::span<const Real> rowY, Real startX, Real startY, Real cx, Real cy,
                    std::span<const std::int32_t> counts, std::int32_t limit, ExtrasKind kind, std::span<OrbitExtras> out)
{
    for (std::size_t k = 0; k < counts.size(); ++k) {
        out[k] = plane == PlaneKind::P ? ReplayOrbit<N>(startX, startY, colX, rowY[k], counts[k], limit, kind, true)
                                       : ReplayOrbit<N>(colX, rowY[k], cx, cy, counts[k], limit, kind, false);
    }
}

// Feeds a column's pixels 0 .. n-1 in order through the two lanes of a pair step.
// enter(lane, k) puts pixel k into the lane and returns true, or deals with it at once and
// returns false; run() advances both lanes and returns which of them ended (bit 0 for lane 0,
// bit 1 for lane 1); leave(lane, k) writes the result of a lane that ended with pixel k. When
// the column has no pixel left for a lane, the other finishes alone with alone(lane, k).
template <typename Enter, typename Run, typename Leave, typename Alone>
void FeedPairLanes(std::size_t n, Enter&& enter, Run&& run, Leave&& leave, Alone&& alone)
{
    std::size_t row[2] = {0, 0};
    bool active[2] = {false, false};
    std::size_t next = 0;
    const auto start = [&](int lane) {
        active[lane] = false;
        while (next < n) {
            const std::size_t k = next++;
            if (enter(lane, k)) {
                row[lane] = k;
                active[lane] = true;
                return;
            }
        }
    };
    start(0);
    start(1);
    while (active[0] && active[1]) {
        const unsigned ended = run();
        for (int lane = 0; lane < 2; ++lane) {
            if ((ended & (1u << lane)) != 0) {
                leave(lane, row[lane]);
                start(lane);
            }
        }
    }
    for (int lane = 0; lane < 2; ++lane) {
        if (active[lane]) {
            alone(lane, row[lane]);
        }
    }
}

// Degree 2, final values: the escaped orbits of the column two at a time in the pair step.
// A lane runs exactly its count's steps (every state before the last passed the bailout test,
// so the pair step never stops early), then its steps past the escape alone.
void ColumnFinalValuesInPairs(PlaneKind plane, Real colX, std::span<const Real> rowY, Real startX, Real startY,
                              Real cx, Real cy, std::span<const std::int32_t> counts, std::int32_t limit,
                              std::span<OrbitExtras> out)
{
    const bool p = plane == PlaneKind::P;
    OrbitPair pair;
    pair.cx = p ? colX : cx;
    std::int32_t left[2] = {0, 0};
    const auto enter = [&](int lane, std::size_t k) {
        if (counts[k] <= 0 || counts[k] >= limit) {
            out[k] = p ? ReplayOrbit<2>(startX, startY, colX, rowY[k], counts[k], limit, ExtrasKind::Final, true)
                       : ReplayOrbit<2>(colX, rowY[k], cx, cy, counts[k], limit, ExtrasKind::Final, false);
            return false;
        }
        left[lane] = counts[k];
        pair.x[lane] = p ? startX : colX;
        pair.y[lane] = p ? startY : rowY[k];
        pair.cy[lane] = p ? rowY[k] : cy;
        return true;
    };
    const auto run = [&] {
        const std::int32_t steps = std::min(left[0], left[1]);
        StepOrbitPair(pair, steps);
        left[0] -= steps;
        left[1] -= steps;
        return (left[0] == 0 ? 1u : 0u) | (left[1] == 0 ? 2u : 0u);
    };
    const auto leave = [&](int lane, std::size_t k) {
        OrbitExtras e;
        Real x = pair.x[lane];
        Real y = pair.y[lane];
        StepsPastEscape<2>(x, y, pair.cx, pair.cy[lane], e.extraSteps);
        e.x = x;
        e.y = y;
        out[k] = e;
    };
    const auto alone = [&](int lane, std::size_t k) {
        std::int32_t i = 0;
        EscapeSteps<2>(pair.x[lane], pair.y[lane], pair.cx, pair.cy[lane], i, left[lane]);
        leave(lane, k);
    };
    FeedPairLanes(counts.size(), enter, run, leave, alone);
}

// The final values of pixel k when the count already took its steps past the escape
// (ColumnOrbits::escapePast).
bool FinalAlready(const Real* escapeX, const Real* escapeY, const std::int32_t* escapePast, std::size_t k,
                  OrbitExtras& e)
{
    if (escapePast == nullptr || escapePast[k] < 0) {
        return false;
    }
    // Copied as bytes: GCC moves extended values through the x87 unit (a load and a store of
    // 80 bits each), which in this loop over every pixel costs more than the copy is worth.
    static constexpr Real kZero = 0;
    std::memcpy(&e.x, &escapeX[k], sizeof(Real));
    std::memcpy(&e.y, &escapeY[k], sizeof(Real));
    std::memcpy(&e.dx, &kZero, sizeof(Real));
    std::memcpy(&e.dy, &kZero, sizeof(Real));
    e.extraSteps = escapePast[k];
    return true;
}

// Where the steps past the escape from the kept states end up: the extras of each pixel.
struct ExtrasStore {
    const Real* escapeX;
    const Real* escapeY;
    const std::int32_t* escapePast;
    std::span<OrbitExtras> out;

    // Pixel k did not escape (count < 0 or at the limit): as ReplayOrbit, the start value.
    void NotEscaped(std::size_t k, Real x, Real y) const
    {
        OrbitExtras e;
        e.x = x;
        e.y = y;
        out[k] = e;
    }
    bool Already(std::size_t k) const { return FinalAlready(escapeX, escapeY, escapePast, k, out[k]); }
    void Final(std::size_t k, Real x, Real y, std::int32_t extraSteps) const
    {
        OrbitExtras e;
        e.x = x;
        e.y = y;
        e.extraSteps = extraSteps;
        out[k] = e;
    }
};

// The kept states themselves: afterwards escapeX[k], escapeY[k], escapePast[k] hold the x, y
// and extraSteps of the extras of every pixel whose count is below the limit. Pixels at the
// limit are left as they are: nothing looks at them.
struct InPlaceStore {
    Real* escapeX;
    Real* escapeY;
    std::int32_t* escapePast;
    std::span<const std::int32_t> counts;
    std::int32_t limit;

    void NotEscaped(std::size_t k, Real x, Real y) const
    {
        if (counts[k] < limit) {
            escapeX[k] = x;
            escapeY[k] = y;
            escapePast[k] = 0;
        }
    }
    bool Already(std::size_t k) const { return escapePast[k] >= 0; }
    void Final(std::size_t k, Real x, Real y, std::int32_t extraSteps) const
    {
        escapeX[k] = x;
        escapeY[k] = y;
        escapePast[k] = extraSteps;
    }
};

// Degree 2, final values from escape states: the steps past the escape of two pixels at a
// time in the pair step that keeps a lane's state at its failed test, with the test
// |z|^2 < kExtrasRadiusSquared and runs that never take a lane past kMaxExtraSteps: the steps
// StepsPastEscape takes, each lane through the same operations. The results go to `store`.
template <typename Store>
void StepsPastEscapeInPairs(PlaneKind plane, Real colX, std::span<const Real> rowY, Real startX, Real startY, Real cx,
                            Real cy, std::span<const std::int32_t> counts, std::int32_t limit, const Real* escapeX,
                            const Real* escapeY, const Store& store)
{
    static_assert(kExtrasRadiusSquared == static_cast<Real>(static_cast<float>(kExtrasRadiusSquared)),
                  "the pair step takes its bound as a float");
    const bool p = plane == PlaneKind::P;
    OrbitPair pair;
    pair.cx = p ? colX : cx;
    std::int32_t extra[2] = {0, 0};
    const auto enter = [&](int lane, std::size_t k) {
        if (counts[k] < 0 || counts[k] >= limit) {
            store.NotEscaped(k, p ? startX : colX, p ? startY : rowY[k]);
            return false;
        }
        if (store.Already(k)) {
            return false;
        }
        extra[lane] = 0;
        pair.x[lane] = escapeX[k];
        pair.y[lane] = escapeY[k];
        pair.cy[lane] = p ? rowY[k] : cy;
        return true;
    };
    const auto run = [&] {
        const int steps = std::min(kMaxExtraSteps - extra[0], kMaxExtraSteps - extra[1]);
        const PairRun r = StepOrbitPairKeeping(pair, steps, static_cast<float>(kExtrasRadiusSquared));
        const int escaped = r.stop == PairStop::Done ? -1 : r.stop == PairStop::Lane0Escaped ? 0 : 1;
        extra[0] += r.done + (escaped == 1 ? 1 : 0);
        extra[1] += r.done;
        unsigned ended = 0;
        for (int lane = 0; lane < 2; ++lane) {
            if (lane == escaped || extra[lane] == kMaxExtraSteps) {
                ended |= 1u << lane;
            }
        }
        return ended;
    };
    const auto leave = [&](int lane, std::size_t k) { store.Final(k, pair.x[lane], pair.y[lane], extra[lane]); };
    const auto alone = [&](int lane, std::size_t k) {
        StepsPastEscape<2>(pair.x[lane], pair.y[lane], pair.cx, pair.cy[lane], extra[lane]);
        leave(lane, k);
    };
    FeedPairLanes(counts.size(), enter, run, leave, alone);
}

// Degrees 3 to 6, final values in the kept states themselves, one pixel at a time.
template <int N>
void StepsPastEscapeInPlace(PlaneKind plane, Real colX, std::span<const Real> rowY, Real startX, Real startY, Real cx,
                            Real cy, const InPlaceStore& store)
{
    const bool p = plane == PlaneKind::P;
    for (std::size_t k = 0; k < store.counts.size(); ++k) {
        if (store.counts[k] < 0 || store.counts[k] >= store.limit) {
            store.NotEscaped(k, p ? startX : colX, p ? startY : rowY[k]);
        } else if (!store.Already(k)) {
            Real x = store.escapeX[k];
            Real y = store.escapeY[k];
            std::int32_t extraSteps = 0;
            StepsPastEscape<N>(x, y, p ? colX : cx, p ? rowY[k] : cy, extraSteps);
            store.Final(k, x, y, extraSteps);
        }
    }
}

template <int N>
void FinalValuesFromEscapes(PlaneKind plane, Real colX, std::span<const Real> rowY, Real startX, Real startY, Real cx,
                            Real cy, std::span<const std::int32_t> counts, std::int32_t limit, const Real* escapeX,
                            const Real* escapeY, std::span<OrbitExtras> out, const Real* escapeDx,
                            const Real* escapeDy, const std::int32_t* escapePast)
{
    const bool p = plane == PlaneKind::P;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        OrbitExtras e;
        if (counts[k] < 0 || counts[k] >= limit) {
            e.x = p ? startX : colX;  // as ReplayOrbit: the start value
            e.y = p ? startY : rowY[k];
        } else if (!FinalAlready(escapeX, escapeY, escapePast, k, e)) {
            Real x = escapeX[k];
            Real y = escapeY[k];
            const Real ox = p ? colX : cx;
            const Real oy = p ? rowY[k] : cy;
            if (escapeDx != nullptr) {
                Real dx = escapeDx[k];
                Real dy = escapeDy[k];
                StepsPastEscapeWithDerivative<N>(x, y, dx, dy, ox, oy, e.extraSteps, p);
                e.dx = dx;
                e.dy = dy;
            } else {
                StepsPastEscape<N>(x, y, ox, oy, e.extraSteps);
            }
            e.x = x;
            e.y = y;
        }
        out[k] = e;
    }
}

}  // namespace

void ColumnFinalValuesFromEscapes(int degree, PlaneKind plane, Real colX, std::span<const Real> rowY, Real startX,
                                  Real startY, Real cx, Real cy, std::span<const std::int32_t> counts,
                                  std::int32_t limit, const Real* escapeX, const Real* escapeY,
                                  std::span<OrbitExtras> out, const Real* escapeDx, const Real* escapeDy,
                                  const std::int32_t* escapePast)
{
    if (ClampDegree(degree) == 2 && escapeDx == nullptr) {
        StepsPastEscapeInPairs(plane, colX, rowY, startX, startY, cx, cy, counts, limit, escapeX, escapeY,
                               ExtrasStore{escapeX, escapeY, escapePast, out});
        return;
    }
    const auto run = [&]<int N>() {
        FinalValuesFromEscapes<N>(plane, colX, rowY, startX, startY, cx, cy, counts, limit, escapeX, escapeY, out,
                                  escapeDx, escapeDy, escapePast);
    };
    switch (ClampDegree(degree)) {
    case 2: run.template operator()<2>(); break;
    case 3: run.template operator()<3>(); break;
    case 4: run.template operator()<4>(); break;
    case 5: run.template operator()<5>(); break;
    default: run.template operator()<6>(); break;
    }
}

void CompleteFinalValuesInPlace(int degree, PlaneKind plane, Real colX, std::span<const Real> rowY, Real startX,
                                Real startY, Real cx, Real cy, std::span<const std::int32_t> counts,
                                std::int32_t limit, Real* escapeX, Real* escapeY, std::int32_t* escapePast)
{
    const InPlaceStore store{escapeX, escapeY, escapePast, counts, limit};
    const auto run = [&]<int N>() {
        StepsPastEscapeInPlace<N>(plane, colX, rowY, startX, startY, cx, cy, store);
    };
    switch (ClampDegree(degree)) {
    case 2:
        StepsPastEscapeInPairs(plane, colX, rowY, startX, startY, cx, cy, counts, limit, escapeX, escapeY, store);
        break;
    case 3: run.template operator()<3>(); break;
    case 4: run.template operator()<4>(); break;
    case 5: run.template operator()<5>(); break;
    default: run.template operator()<6>(); break;
    }
}

OrbitExtras PixelExtras(int degree, PlaneKind plane, Real px, Real py, Real startX, Real startY, Real cx, Real cy,
                        std::int32_t count, std::int32_t limit, ExtrasKind kind)
{
    OrbitExtras e;
    ColumnExtras(degree, plane, px, std::span<const Real>(&py, 1), startX, startY, cx, cy,
                 std::span<const std::int32_t>(&count, 1), limit, kind, std::span<OrbitExtras>(&e, 1));
    return e;
}

void ColumnExtras(int degree, PlaneKind plane, Real colX, std::span<const Real> rowY, Real startX, Real startY,
                  Real cx, Real cy, std::span<const std::int32_t> counts, std::int32_t limit, ExtrasKind kind,
                  std::span<OrbitExtras> out)
{
    if (kind == ExtrasKind::None) {
        std::fill(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(counts.size()), OrbitExtras{});
        return;
    }
    if (ClampDegree(degree) == 2 && kind == ExtrasKind::Final && counts.size() > 1) {
        ColumnFinalValuesInPairs(plane, colX, rowY, startX, startY, cx, cy, counts, limit, out);
        return;
    }
    switch (ClampDegree(degree)) {
    case 2: ColumnExtrasOf<2>(plane, colX, rowY, startX, startY, cx, cy, counts, limit, kind, out); break;
    case 3: ColumnExtrasOf<3>(plane, colX, rowY, startX, startY, cx, cy, counts, limit, kind, out); break;
    case 4: ColumnExtrasOf<4>(plane, colX, rowY, startX, startY, cx, cy, counts, limit, kind, out); break;
    case 5: ColumnExtrasOf<5>(plane, colX, rowY, startX, startY, cx, cy, counts, limit, kind, out); break;
    default: ColumnExtrasOf<6>(plane, colX, rowY, startX, startY, cx, cy, counts, limit, kind, out); break;
    }
}

}  // namespace vortane
