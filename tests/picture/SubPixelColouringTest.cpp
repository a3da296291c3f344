// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The sub-pixel colouring the explorer's antialiasing pass shares with the renderer: coloured
// from an engine's counts (and, for smooth and distance, its own extras of each sub-pixel, or
// the colouring's replay of them), and averaged, the sub-pixels give the very pixels of the
// renderer's supersampled picture.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <vector>

#include "EscapeEngine.h"
#include "SubPixelColouring.h"
#include "SupersampledRender.h"

namespace vortane {
namespace {

struct ColouringCase {
    const char* name;
    PlaneKind plane;
    ColouringKind kind;
    int k;
    // Smooth and distance: colour by the engine's extras (as the antialiasing pass does)
    // instead of replaying them from each sub-pixel's plane point (as the renderer does).
    bool engineExtras;
};

void PrintTo(const ColouringCase& c, std::ostream* os) { *os << c.name; }

// A small picture with the set's edge, escaping pixels and interior in it.
RenderRequest RequestOf(const ColouringCase& c)
{
    RenderRequest request;
    request.plane = c.plane;
    request.width = 14;
    request.height = 9;
    request.limit = 150;
    if (c.plane == PlaneKind::Z) {
        request.param = DecimalPair{-0.8L, 0.156L};
    }
    request.colouring.kind = c.kind;
    request.film.supersample = c.k;
    return request;
}

// Every sub-pixel column of the plane as the default engine counts it (with its extras when
// asked), each top row first.
struct SubPixelColumns {
    std::vector<std::vector<std::int32_t>> counts;
    std::vector<std::vector<OrbitExtras>> extras;
};

SubPixelColumns CountColumns(const EscapeJob& job, ExtrasKind kind)
{
    SubPixelColumns columns;
    columns.counts.resize(static_cast<std::size_t>(job.Columns()));
    columns.extras.resize(columns.counts.size());
    const auto take = [&](int col, std::span<const std::int32_t> counts, std::span<const OrbitExtras> extras) {
        auto& own = columns.counts[static_cast<std::size_t>(col - job.view.Left)];
        auto& ownExtras = columns.extras[static_cast<std::size_t>(col - job.view.Left)];
        own.assign(counts.rbegin(), counts.rend());  // the engine hands them bottom row first
        ownExtras.assign(extras.rbegin(), extras.rend());
    };
    const std::unique_ptr<EscapeEngine> engine = MakeDefaultEngine();
    if (kind == ExtrasKind::None) {
        engine->Run(job, [&](int col, std::span<const std::int32_t> counts) { take(col, counts, {}); });
    } else {
        engine->RunWithExtras(job, kind, take);
    }
    return columns;
}

class SubPixelColouringCases : public ::testing::TestWithParam<ColouringCase> {};

TEST_P(SubPixelColouringCases, GivesTheSupersampledPicturesPixels)
{
    const ColouringCase& c = GetParam();
    const RenderRequest request = RequestOf(c);
    const SubPixelPlane plane = SubPixelPlaneOf(request);
    const SubPixelColouring shared(request, plane);
    ASSERT_EQ(shared.K(), c.k);
    ASSERT_EQ(shared.Extras() != ExtrasKind::None, ColoursBySamples(request.colouring));
    SubPixelColouring colouring = shared;  // a copy of its own, as each worker takes
    const EscapeJob job = SubPixelJob(request, plane);
    ASSERT_EQ(job.Columns(), plane.width * c.k);
    ASSERT_EQ(job.Rows(), plane.height * c.k);
    const SubPixelColumns columns = CountColumns(job, c.engineExtras ? shared.Extras() : ExtrasKind::None);

    const std::optional<PixelPicture> picture = RenderSupersampled(request);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, plane.width);
    ASSERT_EQ(picture->height, plane.height);
    const auto k = static_cast<std::size_t>(c.k);
    int wrong = 0;
    for (int v = 0; v < plane.height; ++v) {
        for (int u = 0; u < plane.width; ++u) {
            LinearSum sum;
            for (int j = 0; j < c.k; ++j) {
                const int subColumn = u * c.k + j;
                const auto& counts = columns.counts[static_cast<std::size_t>(subColumn)];
                const std::span<const std::int32_t> part(counts.data() + static_cast<std::size_t>(v) * k, k);
                if (c.engineExtras) {
                    const auto& extras = columns.extras[static_cast<std::size_t>(subColumn)];
                    colouring.Add(part, std::span<const OrbitExtras>(extras.data() + static_cast<std::size_t>(v) * k, k),
                                  sum);
                } else {
                    colouring.Add(subColumn, v * c.k, part, sum);
                }
            }
            const std::uint32_t expected =
                picture->pixels[static_cast<std::size_t>(v) * static_cast<std::size_t>(plane.width) +
                                static_cast<std::size_t>(u)];
            wrong += colouring.Pixel(sum) != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Colourings, SubPixelColouringCases,
    ::testing::Values(ColouringCase{"PalettePK2", PlaneKind::P, ColouringKind::Palette, 2, false},
                      ColouringCase{"LogZK3", PlaneKind::Z, ColouringKind::Log, 3, false},
                      ColouringCase{"SmoothPK2Replayed", PlaneKind::P, ColouringKind::Smooth, 2, false},
                      ColouringCase{"SmoothZK3EngineExtras", PlaneKind::Z, ColouringKind::Smooth, 3, true},
                      ColouringCase{"DistancePK3Replayed", PlaneKind::P, ColouringKind::Distance, 3, false},
                      ColouringCase{"DistanceZK2EngineExtras", PlaneKind::Z, ColouringKind::Distance, 2, true}),
    [](const ::testing::TestParamInfo<ColouringCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vortane
