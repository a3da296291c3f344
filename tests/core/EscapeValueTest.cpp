// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The smooth escape value and the distance estimate: accuracy against MPFR and an independent
// computation, continuity across counts, and the known distances of the unit circle.

#include <gtest/gtest.h>

#include <mpfr.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "EscapeLoop.h"
#include "EscapeValue.h"
#include "OrbitExtras.h"

namespace vortane {
namespace {

constexpr double kUnit = 4294967296.0;  // 2^32

// m + 1 - log_d(log2(s) / 2) * 2^32 at 256 bits, s = |z_m|^2 formed as the value does.
double ExactNuUnits(int degree, std::int32_t count, const OrbitExtras& e)
{
    const Real s = e.x * e.x + e.y * e.y;
    mpfr_t v, d;
    mpfr_inits2(256, v, d, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_ld(v, s, MPFR_RNDN);
    mpfr_log2(v, v, MPFR_RNDN);
    mpfr_div_2ui(v, v, 1, MPFR_RNDN);
    mpfr_log2(v, v, MPFR_RNDN);
    mpfr_set_si(d, degree, MPFR_RNDN);
    mpfr_log2(d, d, MPFR_RNDN);
    mpfr_div(v, v, d, MPFR_RNDN);
    mpfr_si_sub(v, count + e.extraSteps + 1, v, MPFR_RNDN);
    mpfr_mul_2ui(v, v, 32, MPFR_RNDN);
    const double units = mpfr_get_d(v, MPFR_RNDN);
    mpfr_clears(v, d, static_cast<mpfr_ptr>(nullptr));
    return units;
}

struct Ray {
    std::string name;
    PlaneKind plane;
    int degree;
    Real cx, cy;  // Z plane: the parameter
    Real angle;   // the ray's direction from 0
    Real from, to;
};

void PrintTo(const Ray& r, std::ostream* os) { *os << r.name; }

class SmoothValueAlongRay : public ::testing::TestWithParam<Ray> {};

struct RayPoint {
    std::int32_t count = 0;
    std::int64_t nu = 0;
    OrbitExtras extras;
};

RayPoint At(const Ray& r, Real radius, std::int32_t limit)
{
    const Real px = radius * std::cos(r.angle);
    const Real py = radius * std::sin(r.angle);
    RayPoint p;
    p.count = r.plane == PlaneKind::P ? EscapeCount(r.degree, 0, 0, px, py, limit)
                                      : EscapeCount(r.degree, px, py, r.cx, r.cy, limit);
    p.extras = PixelExtras(r.degree, r.plane, px, py, 0, 0, r.cx, r.cy, p.count, limit, ExtrasKind::Final);
    p.nu = SmoothValue(r.degree, p.count, limit, p.extras);
    return p;
}

// Along a ray from inside to outside: every escaped point's value is within 2^-29 of the
// exact value of its own orbit; where the count steps from n
// to n + 1, the boundary between them is found by bisection to the last bits of the radius,
// and the values on its two sides differ by less than 1/256 of a count: at a density of one
// count per cycle, less than one of 256 levels.
TEST_P(SmoothValueAlongRay, AccurateAndContinuousAcrossCounts)
{
    const Ray& r = GetParam();
    const std::int32_t limit = 400;
    const int points = 4000;
    int crossings = 0;
    double worstError = 0;
    double worstJump = 0;
    Real lastRadius = 0;
    RayPoint last;
    for (int i = 0; i <= points; ++i) {
        const Real radius = r.from + (r.to - r.from) * i / points;
        const RayPoint p = At(r, radius, limit);
        if (p.count < limit) {
            const double error = std::fabs(static_cast<double>(p.nu) - ExactNuUnits(r.degree, p.count, p.extras));
            worstError = std::max(worstError, error);
            ASSERT_LT(error, 8) << "at radius " << static_cast<double>(radius);
        }
        if (i > 0 && p.count < limit && last.count < limit && std::abs(p.count - last.count) == 1) {
            Real a = lastRadius;
            Real b = radius;
            RayPoint pa = last;
            RayPoint pb = p;
            bool clean = true;
            for (int step = 0; step < 80 && clean; ++step) {
                const Real mid = a + (b - a) / 2;
                if (mid == a || mid == b) {
                    break;
                }
                const RayPoint pm = At(r, mid, limit);
                if (pm.count == pa.count) {
                    a = mid;
                    pa = pm;
                } else if (pm.count == pb.count) {
                    b = mid;
                    pb = pm;
                } else {
                    clean = false;  // a third count in between: not a simple step
                }
            }
            if (clean) {
                ++crossings;
                const double jump = std::fabs(static_cast<double>(pb.nu - pa.nu)) / kUnit;
                worstJump = std::max(worstJump, jump);
                EXPECT_LT(jump, 1.0 / 256) << "from count " << pa.count << " to " << pb.count << " at radius "
                                           << static_cast<double>(a);
            }
        }
        lastRadius = radius;
        last = p;
    }
    EXPECT_GE(crossings, 2);
    RecordProperty("worst_error_units", std::to_string(worstError));
    RecordProperty("worst_jump_counts", std::to_string(worstJump));
}

const Ray kRays[] = {
    {"P2Real", PlaneKind::P, 2, 0, 0, 0, 0.26L, 3.0L},
    {"P2Diagonal", PlaneKind::P, 2, 0, 0, 0.9L, 0.6L, 3.0L},
    {"P2Steep", PlaneKind::P, 2, 0, 0, 2.0L, 0.6L, 3.0L},
    {"P3", PlaneKind::P, 3, 0, 0, 0.3L, 0.7L, 3.0L},
    {"P4", PlaneKind::P, 4, 0, 0, 1.1L, 0.8L, 3.0L},
    {"P5", PlaneKind::P, 5, 0, 0, 0.2L, 0.8L, 3.0L},
    {"P6", PlaneKind::P, 6, 0, 0, 2.0L, 0.8L, 3.0L},
    {"Z2", PlaneKind::Z, 2, -0.8L, 0.156L, 0.4L, 0.9L, 3.0L},
    {"Z3", PlaneKind::Z, 3, 0.4L, 0.1L, 1.0L, 0.9L, 3.0L},
};

INSTANTIATE_TEST_SUITE_P(Rays, SmoothValueAlongRay, ::testing::ValuesIn(kRays),
                         [](const auto& info) { return info.param.name; });

TEST(SmoothValue, InteriorIsTheLimit)
{
    EXPECT_EQ(SmoothValue(2, 100, 100, OrbitExtras{}), 100 * kFixedOne);
}

// The estimate computed another way: complex long double arithmetic, the C library's log and
// abs, the orbit taken through the same number of steps.
double IndependentDistance(int degree, PlaneKind plane, std::complex<long double> p, std::complex<long double> c,
                           std::int32_t steps, double spacing)
{
    std::complex<long double> z = plane == PlaneKind::P ? 0 : p;
    std::complex<long double> dz = plane == PlaneKind::P ? 0 : 1;
    const std::complex<long double> param = plane == PlaneKind::P ? p : c;
    for (std::int32_t i = 0; i < steps; ++i) {
        dz = static_cast<long double>(degree) * std::pow(z, degree - 1) * dz + (plane == PlaneKind::P ? 1.0L : 0.0L);
        z = std::pow(z, degree) + param;
    }
    const long double r = std::abs(z);
    return static_cast<double>(0.5L * r * std::log(r) / std::abs(dz) / spacing);
}

TEST(DistanceEstimate, AgreesWithAnIndependentComputation)
{
    const struct {
        PlaneKind plane;
        int degree;
        Real x, y, cx, cy;
    } points[] = {
        {PlaneKind::P, 2, 0.3L, 0.0L, 0, 0},        {PlaneKind::P, 2, -0.75L, 0.05L, 0, 0},
        {PlaneKind::P, 2, -1.8L, 0.05L, 0, 0},      {PlaneKind::P, 3, 0.5L, 0.6L, 0, 0},
        {PlaneKind::P, 6, 0.9L, 0.5L, 0, 0},        {PlaneKind::Z, 2, 0.3L, 0.5L, -0.8L, 0.156L},
        {PlaneKind::Z, 4, 0.9L, 0.2L, 0.3L, 0.2L},  {PlaneKind::P, 2, 2.5L, 1.0L, 0, 0},
    };
    const Real spacing = 1e-4L;
    for (const auto& pt : points) {
        const std::int32_t limit = 20000;
        const std::int32_t n = pt.plane == PlaneKind::P ? EscapeCount(pt.degree, 0, 0, pt.x, pt.y, limit)
                                                        : EscapeCount(pt.degree, pt.x, pt.y, pt.cx, pt.cy, limit);
        ASSERT_LT(n, limit) << static_cast<double>(pt.x) << " " << static_cast<double>(pt.y);
        const OrbitExtras e =
            PixelExtras(pt.degree, pt.plane, pt.x, pt.y, 0, 0, pt.cx, pt.cy, n, limit, ExtrasKind::Derivative);
        const double ours = static_cast<double>(DistanceEstimate(n, limit, e, spacing)) / kUnit;
        const double other = IndependentDistance(pt.degree, pt.plane, {pt.x, pt.y}, {pt.cx, pt.cy}, n + e.extraSteps,
                                                 static_cast<double>(spacing));
        EXPECT_NEAR(ours, other, 1e-9 * other + 1e-9) << static_cast<double>(pt.x) << " " << static_cast<double>(pt.y);
    }
}

// z -> z^d has the unit circle as its Julia set, so the distance of z is |z| - 1; the estimate
// lies between a quarter of it and itself near the circle, for every degree.
TEST(DistanceEstimate, WithinTheKoebeBoundsOfTheUnitCircle)
{
    for (int degree = 2; degree <= 6; ++degree) {
        for (const Real radius : {1.0001L, 1.01L, 1.3L, 2.0L, 3.0L}) {
            for (const Real angle : {0.0L, 0.7L, 2.5L, -1.9L}) {
                const Real x = radius * std::cos(angle);
                const Real y = radius * std::sin(angle);
                const std::int32_t n = EscapeCount(degree, x, y, 0, 0, 100000);
                ASSERT_LT(n, 100000);
                const OrbitExtras e = PixelExtras(degree, PlaneKind::Z, x, y, 0, 0, 0, 0, n, 100000, ExtrasKind::Derivative);
                const double pixels = static_cast<double>(DistanceEstimate(n, 100000, e, 1e-6L)) / kUnit;
                const double truth = static_cast<double>(radius - 1) * 1e6;
                EXPECT_LE(pixels, truth * 1.000001) << degree << " " << static_cast<double>(radius);
                EXPECT_GE(pixels, truth / 4) << degree << " " << static_cast<double>(radius);
            }
        }
    }
}

TEST(DistanceEstimate, InPixelsOfTheView)
{
    const std::int32_t n = EscapeCount(2, 0, 0, 0.3L, 0.01L, 1000);
    const OrbitExtras e = PixelExtras(2, PlaneKind::P, 0.3L, 0.01L, 0, 0, 0, 0, n, 1000, ExtrasKind::Derivative);
    const std::int64_t fine = DistanceEstimate(n, 1000, e, 1e-6L);
    const std::int64_t coarse = DistanceEstimate(n, 1000, e, 4e-6L);
    EXPECT_NEAR(static_cast<double>(fine) / static_cast<double>(coarse), 4.0, 1e-9);
    EXPECT_EQ(DistanceEstimate(1000, 1000, e, 1e-6L), 0);         // interior
    EXPECT_EQ(DistanceEstimate(n, 1000, e, 1e-300L), kMaxDistance);  // saturates
}

}  // namespace
}  // namespace vortane
