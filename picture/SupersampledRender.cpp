// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "SupersampledRender.h"

#include <algorithm>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "EscapeBand.h"
#include "HeadlessRender.h"
#include "LinearLight.h"
#include "DeepEngine.h"
#include "ProvedEngine.h"
#include "RequestColours.h"

namespace vortane {

namespace {

// Sub-pixel rows per band at least: enough rows per column task to keep all cores busy.
constexpr int kBandSubRows = 64;

// The request drawn at K times its size, with the same view.
RenderRequest SubPixelRequest(const RenderRequest& request, int& width, int& height)
{
    const ExplorerState own = StateForRequest(request);
    const PlaneView& view = ViewOf(own, request.plane);
    width = view.Right - view.Left + 1;
    height = view.Bottom - view.Top + 1;
    const int k = request.film.supersample;
    RenderRequest big = request;
    big.width = width * k;
    big.height = height * k;
    return big;
}

int OutputRowsPerBand(int k)
{
    return std::max(1, kBandSubRows / k);
}

}  // namespace

std::uint64_t SupersampleBandBytes(const RenderRequest& request)
{
    int width = 0;
    int height = 0;
    SubPixelRequest(request, width, height);
    const std::uint64_t k = static_cast<std::uint64_t>(request.film.supersample);
    const std::uint64_t subRows = static_cast<std::uint64_t>(OutputRowsPerBand(request.film.supersample)) * k;
    return static_cast<std::uint64_t>(width) * k * subRows * sizeof(std::int32_t) +
           static_cast<std::uint64_t>(width) * 3 * sizeof(std::uint64_t);
}

SubPixelPlane SubPixelPlaneOf(const RenderRequest& request)
{
    SubPixelPlane subPixels;
    subPixels.state = StateForRequest(SubPixelRequest(request, subPixels.width, subPixels.height));
    return subPixels;
}

std::optional<PixelPicture> RenderSupersampled(const RenderRequest& request,
                                               const std::function<void(int done, int total)>& progress)
{
    return RenderSupersampled(request, SubPixelPlaneOf(request), progress);
}

std::optional<PixelPicture> RenderSupersampled(const RenderRequest& request, SubPixelPlane subPixels,
                                               const std::function<void(int done, int total)>& progress)
{
    const int k = request.film.supersample;
    const int width = subPixels.width;
    const int height = subPixels.height;
    ExplorerState& state = subPixels.state;
    const PlaneKind plane = request.plane;
    PlaneView& view = ViewOf(state, plane);
    DeriveView(view);
    state.Degree = static_cast<std::uint8_t>(request.degree);
    const EscapeJob job = PlaneJob(state, plane);
    const std::int32_t limit = plane == PlaneKind::P ? state.MNmax : state.JNmax;
    const std::int32_t offset = plane == PlaneKind::P ? state.MColors : state.JColors;
    const bool reference = request.engine == EngineChoice::Reference;
    // Proved: the sub-pixels are the pixels of the exact view drawn at K times the size, with
    // the same centre and half-extents.
    std::optional<deep::DeepView> proved;
    if (request.arithmetic == Arithmetic::Proved) {
        proved = DeepViewOf(DescribePicture(request));
        proved->width = width * k;
        proved->height = height * k;
    }

    PixelPicture picture;
    std::vector<std::int32_t> counts;
    std::vector<std::uint64_t> sums;
    const int bandRows = OutputRowsPerBand(k);
    const int subColumns = width * k;
    try {
        picture.pixels = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(width) *
                                                                         static_cast<std::size_t>(height));
        counts.resize(static_cast<std::size_t>(subColumns) * static_cast<std::size_t>(bandRows * k));
        sums.resize(static_cast<std::size_t>(width) * 3);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    picture.width = width;
    picture.height = height;
    const auto samples = static_cast<std::uint32_t>(k * k);
    const std::unique_ptr<ColourMap> colourMap = ColourMapOf(request);
    std::vector<Real> subRowY(static_cast<std::size_t>(k));
    std::vector<OrbitExtras> subExtras(static_cast<std::size_t>(k));

    for (int firstRow = 0; firstRow < height; firstRow += bandRows) {
        const int rows = std::min(bandRows, height - firstRow);
        const int subRows = rows * k;
        if (proved) {
            deep::DeepRunOptions options;
            options.band = EscapeJob::RowBand{firstRow * k, firstRow * k + subRows - 1};
            deep::RunDeepView(
                *proved,
                [&](int column, std::span<const std::int32_t> band) {
                    // The band's counts come from its bottom row up.
                    std::int32_t* out = counts.data() + static_cast<std::ptrdiff_t>(column) * subRows;
                    for (std::size_t i = 0; i < band.size(); ++i) {
                        out[subRows - 1 - static_cast<std::ptrdiff_t>(i)] = band[i];
                    }
                },
                options);
        } else {
            EscapeRowBand(job, firstRow * k, subRows, reference, counts.data());
        }
        for (int v = 0; v < rows; ++v) {
            std::fill(sums.begin(), sums.end(), 0);
            for (int sx = 0; sx < subColumns; ++sx) {
                const std::int32_t* column = counts.data() + static_cast<std::ptrdiff_t>(sx) * subRows + v * k;
                std::uint64_t* sum = sums.data() + static_cast<std::ptrdiff_t>(sx / k) * 3;
                if (colourMap) {
                    // Smooth and distance: each sub-pixel's sample from its count, its final
                    // orbit values replayed from its own plane point, the distance in pixels of
                    // the picture (not of its sub-pixels), so it looks as the plain picture does.
                    for (int sy = 0; sy < k; ++sy) {
                        subRowY[static_cast<std::size_t>(sy)] = PlaneY(view, view.Top + (firstRow + v) * k + sy);
                    }
                    ColumnExtras(job.degree, plane, PlaneX(view, view.Left + sx), subRowY, job.startX, job.startY, job.cx,
                                 job.cy, std::span<const std::int32_t>(column, static_cast<std::size_t>(k)), limit,
                                 ExtrasFor(request.colouring), subExtras);
                }
                for (int sy = 0; sy < k; ++sy) {
                    const Colour colour =
                        colourMap ? colourMap->SampleColour(MakeColourSample(request.colouring, job.degree, column[sy], limit,
                                                                             subExtras[static_cast<std::size_t>(sy)],
                                                                             view.StepX * k),
                                                            limit)
                                  : ExploreColour(ExploreColouringOf(request.colouring), plane, column[sy], limit, offset,
                                                  request.channels);
                    sum[0] += Linear(RedOf(colour));
                    sum[1] += Linear(GreenOf(colour));
                    sum[2] += Linear(BlueOf(colour));
                }
            }
            std::uint32_t* line = picture.pixels.get() + static_cast<std::ptrdiff_t>(firstRow + v) * width;
            for (int u = 0; u < width; ++u) {
                const std::uint64_t* sum = sums.data() + static_cast<std::ptrdiff_t>(u) * 3;
                line[u] = 0xFF000000u | (std::uint32_t{NearestCode(sum[0], samples)} << 16) |
                          (std::uint32_t{NearestCode(sum[1], samples)} << 8) | NearestCode(sum[2], samples);
            }
        }
        if (progress) {
            progress(firstRow + rows, height);
        }
    }
    return picture;
}

}  // namespace vortane
