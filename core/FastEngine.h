// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>

#include "EscapeEngine.h"

namespace vortane {

// The default engine: the same counts as ReferenceEngine, bit for bit, computed on all cores.
//
// Columns are spread over TBB's threads; within a column two orbits advance side by side
// (degree 2) and periodic orbits are cut short by exact cycle detection. Each column goes to
// the sink, in scan order and on the calling thread, as soon as it and every column to its
// left are complete, while the columns to its right are still being computed. Orbits that
// converge to an attracting cycle are proved bounded long before they repeat exactly
// (BoundedOrbitProof.h), also where the cycle is nearly neutral, by traps around the cycle
// (CycleTrap.h); `proveBounded = false` leaves all proofs out, `trapCycles = false` the traps,
// for comparison.
class FastEngine final : public EscapeEngine {
public:
    explicit FastEngine(bool proveBounded = true, bool trapCycles = true)
        : proveBounded_(proveBounded), trapCycles_(trapCycles)
    {
    }
    void Run(const EscapeJob& job, const ColumnSink& sink) override;
    // Each worker makes the extras of its column as it counts it: the counting keeps the escape
    // states (and, for the derivative, carries it or replays the escaped orbits with it), then
    // takes the steps past the escape; the same bits as the replay of every pixel.
    void RunWithExtras(const EscapeJob& job, ExtrasKind kind, const ExtrasSink& sink) override;
    // Each worker also makes the samples of its column, from extras it keeps only meanwhile.
    void RunWithSamples(const EscapeJob& job, const ColourChoice& choice, std::span<ColourSample> samples,
                        const ColumnSink& sink) override;

    // The escape steps the last Run really took, over all orbits: the work that a repeat or a
    // proof saved is not in it.
    std::int64_t StepsTaken() const { return stepsTaken_; }

private:
    bool proveBounded_;
    bool trapCycles_;
    std::int64_t stepsTaken_ = 0;
};

}  // namespace vortane
