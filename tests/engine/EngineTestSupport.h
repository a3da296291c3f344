// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <thread>
#include <vector>

#include "EscapeEngine.h"
#include "ExplorerState.h"

namespace vortane::test {

// Everything an engine handed to its sink, in the order it arrived.
struct Delivery {
    std::vector<int> columns;
    std::vector<std::vector<std::int32_t>> counts;
    std::vector<std::thread::id> threads;
};

inline Delivery Collect(EscapeEngine& engine, const EscapeJob& job)
{
    Delivery d;
    engine.Run(job, [&d](int col, std::span<const std::int32_t> counts) {
        d.columns.push_back(col);
        d.counts.emplace_back(counts.begin(), counts.end());
        d.threads.push_back(std::this_thread::get_id());
    });
    return d;
}

// A view's rectangle showing the square region centred on (xc, yc) with half-extents `half`,
// derived.
inline PlaneView Showing(PlaneView v, Real xc, Real yc, Real half)
{
    v.Xc = xc;
    v.Yc = yc;
    v.HalfX = half;
    v.HalfY = half;
    DeriveView(v);
    return v;
}

// A view of `cols` x `rows` pixels centred on (xc, yc) with half-extents `half`, derived.
inline PlaneView SmallView(Real xc, Real yc, Real half, int cols, int rows)
{
    PlaneView v;
    v.Left = 10;
    v.Right = static_cast<std::uint16_t>(10 + cols - 1);
    v.Top = 20;
    v.Bottom = static_cast<std::uint16_t>(20 + rows - 1);
    return Showing(v, xc, yc, half);
}

// The explorer's own P-plane or Z-plane rectangle, centred on (xc, yc) with half-extents `half`.
inline PlaneView WindowView(PlaneKind plane, Real xc, Real yc, Real half)
{
    ExplorerState s;
    InitExplorerState(s);
    return Showing(plane == PlaneKind::P ? s.PView : s.ZView, xc, yc, half);
}

}  // namespace vortane::test
