// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PairStepX87.h"

#include <cstddef>

namespace vortane {

namespace {

// The bailout bound as a single-precision constant: loaded once with flds, exact.
const float kFour = 4.0f;

// Register layout between the two lane steps (st0 at the top):
//   st0 x0, st1 y0, st2 x1, st3 y1, st4 cx, st5 4.0
// One lane step for the lane whose x is at depth P (P = 0 or 2); it pushes at most two
// values, so the stack never holds more than eight, and it leaves the layout as it found it
// with the lane's new x and y in place. The comments show the stack from the top for P = 0.
#define VORTANE_ST(n) "%%st(" #n ")"
// From xx = x*x above x (at depth P1) and y (P2): y' = (x*2)*y + cy in place of x, then
// yy = y*y in place of y, with y' moved to y's place.
#define VORTANE_NEW_Y_THEN_YY(P1, P2, CY)                                             \
    "fxch " VORTANE_ST(P1) "\n\t"        /* x xx y ..                          */    \
    "fadd %%st(0), %%st\n\t"             /* 2x xx y ..        x*2              */    \
    "fmul " VORTANE_ST(P2) ", %%st\n\t"  /* m xx y ..         m = (x*2)*y      */    \
    "fldt " CY "\n\t"                    /* cy m xx y ..                       */    \
    "faddp %%st, %%st(1)\n\t"            /* y' xx y ..        y' = m + cy      */    \
    "fxch " VORTANE_ST(P2) "\n\t"        /* y xx y' ..                         */    \
    "fmul %%st(0), %%st\n\t"             /* yy xx y' ..       yy = y*y         */
// From yy above xx (at depth P1): x' = (xx - yy) + cx in place of xx.
#define VORTANE_NEW_X(P1)                                                             \
    "fsubr " VORTANE_ST(P1) ", %%st\n\t" /* d xx y' ..        d = xx - yy      */    \
    "fadd %%st(5), %%st\n\t"             /* t xx y' ..        t = d + cx       */    \
    "fstp " VORTANE_ST(P1) "\n\t"        /* t y' ..           new x, new y     */
#define VORTANE_LANE_STEP(P, P1, P2, CY, ESCAPED)                                    \
    "fld " VORTANE_ST(P) "\n\t"          /* x x y ..          copy of x        */    \
    "fmul %%st(0), %%st\n\t"             /* xx x y ..         xx = x*x         */    \
    VORTANE_NEW_Y_THEN_YY(P1, P2, CY)                                                \
    "fld " VORTANE_ST(P1) "\n\t"         /* xx yy xx y' ..                     */    \
    "fadd %%st(1), %%st\n\t"             /* s yy xx y' ..     s = xx + yy      */    \
    "fcomip %%st(7), %%st\n\t"           /* yy xx y' ..       s < 4 ?          */    \
    "jp " ESCAPED "\n\t"                 /* unordered: not below 4             */    \
    "jae " ESCAPED "\n\t"                                                             \
    VORTANE_NEW_X(P1)

// The same lane step with the bailout test first, on copies, so that a lane that fails it
// keeps its state: xx = x*x and s = y*y + xx (the sum of the same two values) are formed and
// tested, then y*y is formed again for the step (the value it had), and the step goes on as in
// VORTANE_LANE_STEP. One more multiplication per step, and the state that failed the test in
// place. The comments show the stack from the top for P = 0.
#define VORTANE_LANE_STEP_KEEPING(P, P1, P2, CY, ESCAPED)                            \
    "fld " VORTANE_ST(P) "\n\t"          /* x x y ..          copy of x        */    \
    "fmul %%st(0), %%st\n\t"             /* xx x y ..         xx = x*x         */    \
    "fld " VORTANE_ST(P2) "\n\t"         /* y xx x y ..       copy of y        */    \
    "fmul %%st(0), %%st\n\t"             /* yy xx x y ..      yy = y*y         */    \
    "fadd %%st(1), %%st\n\t"             /* s xx x y ..       s = yy + xx      */    \
    "fcomip %%st(7), %%st\n\t"           /* xx x y ..         s < bound ?      */    \
    "jp " ESCAPED "\n\t"                 /* unordered: not below the bound     */    \
    "jae " ESCAPED "\n\t"                                                             \
    VORTANE_NEW_Y_THEN_YY(P1, P2, CY)                                                \
    VORTANE_NEW_X(P1)

}  // namespace

// What a run does when a lane fails its test in VORTANE_LANE_STEP or
// VORTANE_LANE_STEP_KEEPING: labels 3 (lane 0) and 4 (lane 1) set the stop and drop the lane
// step's extra value, which leaves the six-value layout for the stores at label 6.
#define VORTANE_ON_ESCAPE_DROP                                                                  \
    "3:\n\t"                                                                                     \
    "mov $1, %[stop]\n\t"                                                                        \
    "jmp 5f\n\t"                                                                                 \
    "4:\n\t"                                                                                     \
    "mov $2, %[stop]\n\t"                                                                        \
    "5:\n\t"                                                                                     \
    "fstp %%st(0)\n\t" /* drop the lane step's extra value: back to the six-value layout */

// The same after VORTANE_LANE_STEP, but the failed lane step is completed: s = xx + yy formed
// again (the sum of the same two values, so the very s that failed) and stored at 112 or 128
// (OrbitPair::s), then x' = (xx - yy) + cx as VORTANE_NEW_X forms it, so the lane holds the
// state after the step and the layout is the six values again. All of it runs once per run.
// At lane 0's failure the stack is yy xx y' x1 y1 cx 4; at lane 1's, yy x0 y0 xx y' cx 4.
#define VORTANE_ON_ESCAPE_FINISH                                                                \
    "3:\n\t"                                                                                     \
    "mov $1, %[stop]\n\t"                                                                        \
    "fld " VORTANE_ST(1) "\n\t"                                                                  \
    "fadd %%st(1), %%st\n\t"                                                                     \
    "fstpt 112(%[p])\n\t"                                                                        \
    VORTANE_NEW_X(1)                                                                             \
    "jmp 6f\n\t"                                                                                 \
    "4:\n\t"                                                                                     \
    "mov $2, %[stop]\n\t"                                                                        \
    "fld " VORTANE_ST(3) "\n\t"                                                                  \
    "fadd %%st(1), %%st\n\t"                                                                     \
    "fstpt 128(%[p])\n\t"                                                                        \
    VORTANE_NEW_X(3)

// A whole run with the lane step LANE (one of the two above), the bailout bound from the
// operand %[bound] and ON_ESCAPE (one of the two above) at a failed test: the six-value
// layout loaded, rounds of lane 0 then lane 1 until `steps` or the first lane that fails its
// test, the states stored back.
#define VORTANE_PAIR_RUN(LANE, ON_ESCAPE)                                                       \
    "flds %[bound]\n\t"                                                                          \
    "fldt 64(%[p])\n\t" /* cx */                                                                 \
    "fldt 48(%[p])\n\t" /* y1 */                                                                 \
    "fldt 16(%[p])\n\t" /* x1 */                                                                 \
    "fldt 32(%[p])\n\t" /* y0 */                                                                 \
    "fldt 0(%[p])\n\t"  /* x0 */                                                                 \
    "1:\n\t" LANE(0, 1, 2, "80(%[p])", "3f") LANE(2, 3, 4, "96(%[p])", "4f")                     \
    "inc %[done]\n\t"                                                                            \
    "cmp %[steps], %[done]\n\t"                                                                  \
    "jl 1b\n\t"                                                                                  \
    "xor %[stop], %[stop]\n\t"                                                                   \
    "jmp 6f\n\t"                                                                                 \
    ON_ESCAPE                                                                                    \
    "6:\n\t"                                                                                     \
    "fstpt 0(%[p])\n\t"                                                                          \
    "fstpt 32(%[p])\n\t"                                                                         \
    "fstpt 16(%[p])\n\t"                                                                         \
    "fstpt 48(%[p])\n\t"                                                                         \
    "fstp %%st(0)\n\t"                                                                           \
    "fstp %%st(0)\n\t"

namespace {

PairRun RunOf(int done, int stop)
{
    PairRun run;
    run.done = done;
    run.stop = stop == 0 ? PairStop::Done : stop == 1 ? PairStop::Lane0Escaped : PairStop::Lane1Escaped;
    return run;
}

}  // namespace

// One run as a function body: LANE and ON_ESCAPE as in VORTANE_PAIR_RUN, BOUND the bailout
// bound in memory (a float).
#define VORTANE_PAIR_RUN_BODY(LANE, ON_ESCAPE, BOUND)                                                  \
    int done = 0;                                                                                      \
    int stop = 0;                                                                                      \
    asm volatile(VORTANE_PAIR_RUN(LANE, ON_ESCAPE)                                                     \
                 : [done] "+r"(done), [stop] "=&r"(stop)                                               \
                 : [p] "r"(&pair), [steps] "r"(steps), [bound] "m"(BOUND)                              \
                 : "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "cc", "memory"); \
    return RunOf(done, stop);

static_assert(sizeof(Real) == 16, "x87 extended values are stored in 16-byte slots");
static_assert(offsetof(OrbitPair, x) == 0 && offsetof(OrbitPair, y) == 32 && offsetof(OrbitPair, cx) == 64 &&
                  offsetof(OrbitPair, cy) == 80 && offsetof(OrbitPair, s) == 112,
              "the assembly above addresses the fields by these offsets");

PairRun StepOrbitPair(OrbitPair& pair, int steps)
{
    VORTANE_PAIR_RUN_BODY(VORTANE_LANE_STEP, VORTANE_ON_ESCAPE_DROP, kFour)
}

// With VORTANE_LANE_STEP_KEEPING, the value dropped after a failed test is xx, and the lane's
// state stays in place.
PairRun StepOrbitPairKeeping(OrbitPair& pair, int steps, float bound)
{
    VORTANE_PAIR_RUN_BODY(VORTANE_LANE_STEP_KEEPING, VORTANE_ON_ESCAPE_DROP, bound)
}

PairRun StepOrbitPairFinishing(OrbitPair& pair, int steps)
{
    VORTANE_PAIR_RUN_BODY(VORTANE_LANE_STEP, VORTANE_ON_ESCAPE_FINISH, kFour)
}

#undef VORTANE_PAIR_RUN_BODY
#undef VORTANE_PAIR_RUN
#undef VORTANE_ON_ESCAPE_FINISH
#undef VORTANE_ON_ESCAPE_DROP
#undef VORTANE_LANE_STEP_KEEPING
#undef VORTANE_LANE_STEP
#undef VORTANE_NEW_X
#undef VORTANE_NEW_Y_THEN_YY
#undef VORTANE_ST

}  // namespace vortane
