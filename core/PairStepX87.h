// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include "ExtendedReal.h"

namespace vortane {

// Two degree-2 orbits (lanes 0 and 1) advanced side by side on the x87 unit.
//
// GCC cannot keep two orbits in the eight x87 registers: it spills a state value to memory
// and reloads it inside the loop, which puts a store and a load on the dependency chain and
// makes the pair slower than one orbit alone. This step is therefore written in assembly,
// with both states, cx and the bailout constant held in registers for the whole run.
//
// Every lane performs exactly the operations of the escape loop, in its order:
//   xx = x*x, yy = y*y, s = xx + yy, stop unless s < 4,
//   t = (xx - yy) + cx, y = ((x*2)*y) + cy, x = t.
// (x*2 is formed as x + x, the same exact value.)
struct OrbitPair {
    Real x[2] = {0, 0};
    Real y[2] = {0, 0};
    Real cx = 0;        // shared by both lanes
    Real cy[2] = {0, 0};
    Real s[2] = {0, 0};  // StepOrbitPairFinishing: the |z|^2 at which a lane failed its test
};

// How a run of StepOrbitPair ended.
enum class PairStop {
    Done,         // both lanes took `steps` steps
    Lane0Escaped, // lane 0 failed its bailout test after `done` steps; lane 1 took `done` steps
    Lane1Escaped, // lane 1 failed its bailout test after `done` steps; lane 0 took `done` + 1 steps
};

struct PairRun {
    int done = 0;
    PairStop stop = PairStop::Done;
};

// Runs both lanes for up to `steps` (>= 1) steps each, lane 0 before lane 1 in every round.
// The state of an escaped lane is left undefined; the other lane's state is valid.
PairRun StepOrbitPair(OrbitPair& pair, int steps);

// The same steps with the bailout test s < bound (a float, exact in the format; 4 for the
// escape loop) and a lane that fails it left at the state that failed it: both lanes' states
// are valid after every run. Each lane step forms y*y once more (the test comes first, on
// copies), so this runs a little slower than StepOrbitPair; it serves the steps past the
// escape (bound 2^32), where the state that failed is the final value wanted.
PairRun StepOrbitPairKeeping(OrbitPair& pair, int steps, float bound);

// StepOrbitPair's very steps, at its speed, and a lane that fails its test (s < 4) is taken
// one step on by that step's own operations: it holds z_(n+1) for its count n, and s[lane]
// receives the s = |z_n|^2 that failed. What the smooth colouring needs of z_n is s and the
// steps past it, so this serves it without keeping z_n (OrbitExtras.h).
PairRun StepOrbitPairFinishing(OrbitPair& pair, int steps);

}  // namespace vortane
