// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <cfenv>
#include <fpu_control.h>
#include <functional>
#include <ostream>
#include <string>

#include "EngineTestSupport.h"
#include "FastEngine.h"

using namespace vortane;
using namespace vortane::test;

namespace {

// The counts follow the floating-point environment of the thread that asks for them. The
// fast engine computes on worker threads too, so it must carry the caller's x87 rounding and
// precision to them; otherwise its columns would disagree with the reference's.

// Sets an x87 rounding mode or precision for the lifetime of the object.
class X87Setting {
public:
    explicit X87Setting(fpu_control_t clear, fpu_control_t set)
    {
        _FPU_GETCW(saved_);
        fpu_control_t cw = static_cast<fpu_control_t>((saved_ & ~clear) | set);
        _FPU_SETCW(cw);
    }
    ~X87Setting() { _FPU_SETCW(saved_); }
    X87Setting(const X87Setting&) = delete;
    X87Setting& operator=(const X87Setting&) = delete;

private:
    fpu_control_t saved_ = 0;
};

struct EnvironmentCase {
    const char* name;
    fpu_control_t clear;
    fpu_control_t set;
};

void PrintTo(const EnvironmentCase& c, std::ostream* os) { *os << c.name; }

class CallerEnvironment : public testing::TestWithParam<EnvironmentCase> {};

EscapeJob DeepJob()
{
    EscapeJob job;
    job.plane = PlaneKind::P;
    job.degree = 2;
    job.view = SmallView(-0.743643887037151L, 0.131825904205330L, 1e-9L, 40, 30);
    job.limit = 3000;
    return job;
}

TEST_P(CallerEnvironment, FastCountsEqualTheReferenceCountsUnderIt)
{
    const EscapeJob job = DeepJob();
    ReferenceEngine reference;
    FastEngine fast;
    // Under the usual environment first, so that the worker threads exist before the caller's
    // setting changes (a thread started later would inherit it and hide a missing hand-over).
    const Delivery usual = Collect(fast, job);

    const X87Setting setting(GetParam().clear, GetParam().set);
    const Delivery expected = Collect(reference, job);
    // The setting matters for this view: otherwise the comparison below proves nothing.
    ASSERT_NE(expected.counts, usual.counts);
    EXPECT_EQ(Collect(fast, job).counts, expected.counts);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, CallerEnvironment,
    testing::Values(EnvironmentCase{"RoundUpward", _FPU_RC_ZERO, _FPU_RC_UP},
                    EnvironmentCase{"RoundTowardZero", _FPU_RC_ZERO, _FPU_RC_ZERO},
                    EnvironmentCase{"DoublePrecision", _FPU_EXTENDED, _FPU_DOUBLE}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
