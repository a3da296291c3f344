#pragma once

#include "EscapeEngine.h"

namespace vortane {

// The default engine: the same counts as ReferenceEngine, bit for bit, computed on all cores.
//
// Columns are spread over TBB's threads; within a column two orbits advance side by side
// (degree 2) and periodic orbits are cut short by exact cycle detection. Each column goes to
// the sink, in scan order and on the calling thread, as soon as it and every column to its
// left are complete, while the columns to its right are still being computed.
class FastEngine final : public EscapeEngine {
public:
    void Run(const EscapeJob& job, const ColumnSink& sink) override;
};

}  // namespace vortane
