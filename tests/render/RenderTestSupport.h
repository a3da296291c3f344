// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "EscapeEngine.h"
#include "EscapeLoop.h"
#include "ExplorerState.h"
#include "RecordingCanvas.h"

namespace vortane::test {

// The state right after the first Start: the defaults, degree 2.
inline ExplorerState StartedState()
{
    ExplorerState state;
    InitExplorerState(state);
    state.Degree = 2;
    return state;
}

// The recorded calls other than SetPixel, in order.
inline std::vector<CanvasOp> NonPixelOps(const RecordingCanvas& canvas)
{
    std::vector<CanvasOp> ops;
    for (const auto& op : canvas.Ops()) {
        if (!std::holds_alternative<PixelOp>(op)) {
            ops.push_back(op);
        }
    }
    return ops;
}

inline std::vector<PixelOp> PixelOps(const RecordingCanvas& canvas)
{
    std::vector<PixelOp> ops;
    for (const auto& op : canvas.Ops()) {
        if (const auto* pixel = std::get_if<PixelOp>(&op)) {
            ops.push_back(*pixel);
        }
    }
    return ops;
}

// The scan order of a rectangle: columns from the left, each from the bottom row up.
inline std::vector<std::pair<int, int>> ScanOrder(const PlaneView& view)
{
    std::vector<std::pair<int, int>> order;
    for (int col = view.Left; col <= view.Right; ++col) {
        for (int row = view.Bottom; row >= view.Top; --row) {
            order.emplace_back(col, row);
        }
    }
    return order;
}

enum class EngineKind { Reference, Default };

inline std::unique_ptr<EscapeEngine> MakeEngine(EngineKind kind)
{
    if (kind == EngineKind::Reference) {
        return std::make_unique<ReferenceEngine>();
    }
    return MakeDefaultEngine();
}

inline std::string EngineName(EngineKind kind)
{
    return kind == EngineKind::Reference ? "Reference" : "Default";
}

}  // namespace vortane::test
