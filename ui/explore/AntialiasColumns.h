// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <memory>

#include "EscapeEngine.h"
#include "RenderRequest.h"
#include "SubPixelMean.h"

namespace vortane {

// What the live antialiasing pass colours its sub-pixels with: the request vortane-render reads
// from the view's line with --supersample K, and the colours of its sub-pixels' counts.
struct AntialiasColouring {
    RenderRequest request;
    SubPixelColouring byCounts;
};

// The engine of the live antialiasing pass. Run takes the sub-pixel job of the request
// (SubPixelJob) and runs `inner` on it; on the calling thread (the pass's worker, not the
// window's) it colours the K sub-columns of each picture column as the renderer's supersampled
// picture does (SubPixelColours: for smooth and distance each sub-pixel's final orbit values
// replayed from its own plane point, by the engine's RunWithExtras, which replays where it
// counts) and averages them in linear light. What it hands to the
// sink is therefore not counts: for picture column u (0 the left one) the column's finished
// colours, 0xFFRRGGBB, top row first.
class AntialiasColumnsEngine final : public EscapeEngine {
public:
    AntialiasColumnsEngine(std::unique_ptr<EscapeEngine> inner, std::shared_ptr<const AntialiasColouring> colouring);
    void Run(const EscapeJob& job, const ColumnSink& sink) override;

private:
    std::unique_ptr<EscapeEngine> inner_;
    std::shared_ptr<const AntialiasColouring> colouring_;
};

}  // namespace vortane
