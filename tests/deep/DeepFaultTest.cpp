// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "BallOrbit.h"
#include "DeepTestViews.h"
#include "ExactGeometry.h"
#include "FlintValues.h"
#include "PerturbationSetup.h"

namespace vortane::deep {
namespace {

using test::MakeView;

// Pixels whose faulted count differs from the ball path's.
int Differences(const DeepView& view, const DeepFaults& faults)
{
    DeepRunOptions options;
    options.faults = faults;
    const test::Grid grid = test::RunGrid(view, options);
    const std::vector<std::int32_t> oracle = test::OracleGrid(view);
    int n = 0;
    for (std::size_t p = 0; p < oracle.size(); ++p) {
        n += grid.counts[p] != oracle[p];
    }
    return n;
}

// c = 1 - k 2^-103 on a dyadic grid: z_2 = 2 - 3k 2^-103 + ..., which rounds to 2 in doubles;
// the true count is 3 for k > 0, 2 at k = 0. Only the rounding terms keep the test |z_2| >= 2
// from deciding the wrong way.
DeepView DyadicNearOne()
{
    return MakeView(PlaneKind::P, 2, "1", "0", test::PowerOfTwoText(100), 17, 17, 50);
}

// |c|^2 = 4 exactly at the centre, non-dyadic: the left neighbours' |z_1|^2 fall short of 4 by
// about 2.4e-30, far below a double's rounding of (1.2, 1.6), which itself lands on 4.
DeepView NonDyadicTie()
{
    return MakeView(PlaneKind::P, 2, "1.2", "1.6", "1e-30", 3, 3, 50);
}

DeepView BasilicaBeta()
{
    return MakeView(PlaneKind::Z, 2, test::GoldenMean(200), "0", "1e-30", 24, 16, 400, "-1", "0");
}

DeepView MisiurewiczI()
{
    return MakeView(PlaneKind::P, 2, "0", "1", "1e-20", 24, 16, 2000);
}

struct FaultCase {
    std::string name;
    DeepFaults faults;
    DeepView (*view)();
};

std::ostream& operator<<(std::ostream& os, const FaultCase& c)
{
    return os << c.name;
}

DeepFaults DropRounding()
{
    DeepFaults f;
    f.dropRounding = true;
    return f;
}

DeepFaults DropRoundingAndReference()
{
    DeepFaults f;
    f.dropRounding = true;
    f.dropReferenceError = true;
    return f;
}

DeepFaults NoRemainder()
{
    DeepFaults f;
    f.remainderScale = 0.1;
    return f;
}

DeepFaults StaleReference()
{
    DeepFaults f;
    f.staleReferenceAfterRebase = true;
    return f;
}

class PlantedFault : public ::testing::TestWithParam<FaultCase> {};

// The view is proved right without the fault, and the fault makes some pixel wrong.
TEST_P(PlantedFault, IsCaughtByTheBallPath)
{
    const DeepView view = GetParam().view();
    EXPECT_EQ(Differences(view, DeepFaults{}), 0);
    EXPECT_GT(Differences(view, GetParam().faults), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, PlantedFault,
                         ::testing::Values(FaultCase{"DropRounding", DropRounding(), DyadicNearOne},
                                           FaultCase{"DropRoundingAndReference", DropRoundingAndReference(),
                                                     NonDyadicTie},
                                           FaultCase{"StaleReferenceBasilica", StaleReference(), BasilicaBeta},
                                           FaultCase{"StaleReferenceDeep", StaleReference(), MisiurewiczI},
                                           FaultCase{"NoSeriesRemainder", NoRemainder(), MisiurewiczI}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// The running bound checked against the exact orbit: at every escape test of every pixel,
// |z_n - Z_m - delta'| <= bound, with z_n and Z_m from balls of many more bits than the view
// needs. Returns the tests at which the bound was certainly exceeded.
// `withSkip`: the pixels start after the view's series skip, as the engine runs them.
int BoundViolations(const DeepView& view, const DeepFaults& faults, int* checked, bool withSkip = true)
{
    const ExactGeometry geometry(view);
    const ReferenceOrbit ref = ViewReference(view, geometry, nullptr);
    const SeriesSkip skip = withSkip ? ViewSkip(view, geometry, ref, faults) : SeriesSkip{};
    const long bits = 4 * geometry.PixelBits() + 512;
    // The exact reference orbit, tightly.
    std::deque<Acb> refOrbit;
    {
        ExactPoint z0, c;
        geometry.Orbit(geometry.RefColumn(), geometry.RefRow(), z0, c);
        Acb z, cb, t;
        arb_set_fmpq(acb_realref(z.v), z0.x.v, bits);
        arb_set_fmpq(acb_imagref(z.v), z0.y.v, bits);
        arb_set_fmpq(acb_realref(cb.v), c.x.v, bits);
        arb_set_fmpq(acb_imagref(cb.v), c.y.v, bits);
        for (std::size_t k = 0; k < ref.steps.size(); ++k) {
            acb_set(refOrbit.emplace_back().v, z.v);
            acb_pow_ui(t.v, z.v, static_cast<ulong>(view.degree), bits);
            acb_add(z.v, t.v, cb.v, bits);
        }
    }
    int violations = 0;
    for (int i = 0; i < view.width; ++i) {
        for (int j = 0; j < view.height; ++j) {
            BoundedComplex delta0, dc;
            PixelDeltas(view, geometry, i, j, delta0, dc, faults);
            if (skip.steps > 0) {
                delta0 = SkippedDelta(skip, view, delta0, dc, faults);
            }
            PerturbedTrace trace;
            PerturbedEscapeCount(ref, view.degree, skip.steps, delta0, dc, view.limit, nullptr, faults, &trace);
            ExactPoint z0, c;
            geometry.Orbit(i, j, z0, c);
            Acb z, cb, t;
            Arb size, bound;
            arb_set_fmpq(acb_realref(z.v), z0.x.v, bits);
            arb_set_fmpq(acb_imagref(z.v), z0.y.v, bits);
            arb_set_fmpq(acb_realref(cb.v), c.x.v, bits);
            arb_set_fmpq(acb_imagref(cb.v), c.y.v, bits);
            std::int32_t n = 0;
            for (const PerturbedTraceStep& s : trace) {
                for (; n < s.n; ++n) {
                    acb_pow_ui(t.v, z.v, static_cast<ulong>(view.degree), bits);
                    acb_add(z.v, t.v, cb.v, bits);
                }
                // t = z_n - Z_m - delta'.
                acb_sub(t.v, z.v, refOrbit[static_cast<std::size_t>(s.m)].v, bits);
                arb_set_d(bound.v, s.dr);
                arb_sub(acb_realref(t.v), acb_realref(t.v), bound.v, bits);
                arb_set_d(bound.v, s.di);
                arb_sub(acb_imagref(t.v), acb_imagref(t.v), bound.v, bits);
                acb_abs(size.v, t.v, bits);
                arb_set_d(bound.v, s.error);
                violations += arb_gt(size.v, bound.v) ? 1 : 0;
                ++*checked;
            }
        }
    }
    return violations;
}

struct BoundCase {
    std::string name;
    DeepView (*view)();
};

std::ostream& operator<<(std::ostream& os, const BoundCase& c)
{
    return os << c.name;
}

class RunningBound : public ::testing::TestWithParam<BoundCase> {};

TEST_P(RunningBound, HoldsAtEveryTest)
{
    for (const bool withSkip : {true, false}) {
        int checked = 0;
        EXPECT_EQ(BoundViolations(GetParam().view(), DeepFaults{}, &checked, withSkip), 0) << withSkip;
        EXPECT_GT(checked, 100);
    }
}

// Without the rounding terms of the steps the bound falls below the true error somewhere
// (without the skip, whose remainder would otherwise cover them).
TEST_P(RunningBound, WithoutRoundingIsExceeded)
{
    int checked = 0;
    EXPECT_GT(BoundViolations(GetParam().view(), DropRounding(), &checked, false), 0);
}

// A series remainder bound cut to a tenth at every step of the skip is exceeded somewhere (a
// half is not: the bound covers the farthest corner of the view, far above most pixels).
TEST_P(RunningBound, RemainderScaledDownIsExceeded)
{
    DeepFaults f;
    f.remainderScale = 0.1;
    int checked = 0;
    EXPECT_GT(BoundViolations(GetParam().view(), f, &checked), 0);
}

// A bound halved at every step is exceeded somewhere: the check has teeth.
TEST_P(RunningBound, ScaledDownIsExceeded)
{
    DeepFaults f;
    f.boundScale = 0.5;
    int checked = 0;
    EXPECT_GT(BoundViolations(GetParam().view(), f, &checked), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Views, RunningBound,
    ::testing::Values(BoundCase{"MisiurewiczI", MisiurewiczI},
                      BoundCase{"Degree3Z", [] { return MakeView(PlaneKind::Z, 3, "0.6", "0.8", "1e-25", 12, 8, 200); }},
                      BoundCase{"Basilica", [] { return MakeView(PlaneKind::Z, 2, test::GoldenMean(120), "0", "1e-25", 12, 8, 300, "-1", "0"); }},
                      BoundCase{"Degree5P", [] {
                                    const test::PointText c = test::MisiurewiczPoint(5, 200);
                                    return MakeView(PlaneKind::P, 5, c.x, c.y, "1e-40", 12, 8, 500);
                                }}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vortane::deep
