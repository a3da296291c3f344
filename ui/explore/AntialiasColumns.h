// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <memory>

#include "EscapeEngine.h"
#include "SubPixelColouring.h"

namespace vortane {

// The engine of the live antialiasing pass. `colouring` is that of the request vortane-render
// reads from the view's line with --supersample K; Run takes its sub-pixel job (SubPixelJob)
// and runs `inner` on it; on the calling thread (the pass's worker, not the
// window's) it colours the K sub-columns of each picture column as the renderer's supersampled
// picture does (SubPixelColouring: for smooth and distance each sub-pixel's final orbit values
// replayed from its own plane point, by the engine's RunWithExtras, which replays where it
// counts) and averages them in linear light. What it hands to the
// sink is therefore not counts: for picture column u (0 the left one) the column's finished
// colours, 0xFFRRGGBB, top row first.
class AntialiasColumnsEngine final : public EscapeEngine {
public:
    AntialiasColumnsEngine(std::unique_ptr<EscapeEngine> inner, std::shared_ptr<const SubPixelColouring> colouring);
    void Run(const EscapeJob& job, const ColumnSink& sink) override;

private:
    std::unique_ptr<EscapeEngine> inner_;
    std::shared_ptr<const SubPixelColouring> colouring_;
};

}  // namespace vortane
