// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "SupersampledRender.h"

#include <algorithm>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "BandRender.h"
#include "EscapeBand.h"
#include "HeadlessRender.h"
#include "LinearLight.h"
#include "DeepEngine.h"
#include "BallExtras.h"
#include "ProvedEngine.h"
#include "RequestColours.h"

namespace vortane {

namespace {

// Sub-pixel rows per band at least: enough rows per column task to keep all cores busy.
constexpr int kBandSubRows = 64;

// The request drawn at K times its size, with the same view.
RenderRequest SubPixelRequest(const RenderRequest& request, int& width, int& height)
{
    // The plain request's own view gives its pixel size from inclusive bounds. For example, Left 0
    // and Right 799 give 800 columns.
    const ExplorerState own = StateForRequest(request);
    const PlaneView& view = ViewOf(own, request.plane);
    width = view.Right - view.Left + 1;
    height = view.Bottom - view.Top + 1;
    const int k = request.film.supersample;
    // Only the size is scaled. For example, 800 x 600 with K = 3 becomes 2400 x 1800, and every
    // other word is kept.
    RenderRequest big = request;
    big.width = width * k;
    big.height = height * k;
    return big;
}

}  // namespace

int SupersampleBandRows(int k)
{
    // For example, K = 3 gives 21 rows (63 sub-rows). Any K above 64 still gives one row per band.
    return std::max(1, kBandSubRows / k);
}

std::uint64_t SupersampleBandBytes(const RenderRequest& request)
{
    int width = 0;
    int height = 0;
    // Only the plain width is needed here; the returned request is discarded.
    SubPixelRequest(request, width, height);
    const std::uint64_t k = static_cast<std::uint64_t>(request.film.supersample);
    const std::uint64_t subRows = static_cast<std::uint64_t>(SupersampleBandRows(request.film.supersample)) * k;
    // One band's int32 counts over width*K sub-columns, plus one LinearSum of three uint64 per
    // pixel column. For example, width 800 and K = 4 give 16 rows (64 sub-rows): 3200*64*4 +
    // 800*24 = 838400 bytes.
    return static_cast<std::uint64_t>(width) * k * subRows * sizeof(std::int32_t) +
           static_cast<std::uint64_t>(width) * 3 * sizeof(std::uint64_t);
}

SubPixelPlane SubPixelPlaneOf(const RenderRequest& request)
{
    SubPixelPlane subPixels;
    // width and height stay the plain picture's, while state is the K-times sub-pixel one.
    subPixels.state = StateForRequest(SubPixelRequest(request, subPixels.width, subPixels.height));
    return subPixels;
}

EscapeJob SubPixelJob(const RenderRequest& request, SubPixelPlane subPixels)
{
    // subPixels is a by-value copy, so deriving its view and setting its degree leave the caller's
    // plane unchanged.
    ExplorerState& state = subPixels.state;
    DeriveView(ViewOf(state, request.plane));
    state.Degree = static_cast<std::uint8_t>(request.degree);
    return PlaneJob(state, request.plane);
}

std::optional<PixelPicture> RenderSupersampled(const RenderRequest& request,
                                               const std::function<void(int done, int total)>& progress)
{
    return RenderSupersampled(request, SubPixelPlaneOf(request), progress);
}

SupersampledRows::SupersampledRows(const RenderRequest& request, SubPixelPlane subPixels)
    : request_(request), k_(request.film.supersample), width_(subPixels.width), height_(subPixels.height),
      state_(std::move(subPixels.state))
{
    // The view is derived in state_ itself before it is copied into view_ and before the job is
    // built from state_, so all three agree.
    PlaneView& view = ViewOf(state_, request.plane);
    DeriveView(view);
    view_ = view;
    state_.Degree = static_cast<std::uint8_t>(request.degree);
    job_ = PlaneJob(state_, request.plane);
    // The colouring gets the same derived state, so its job sees the same sub-pixel grid as job_.
    colours_.emplace(request, SubPixelPlane{state_, width_, height_});
    // Proved: the sub-pixels are the pixels of the exact view drawn at K times the size, with
    // the same centre and half-extents.
    if (request.arithmetic == Arithmetic::Proved) {
        // The exact view is described from the plain request and then given the sub-pixel size.
        proved_ = DeepViewOf(DescribePicture(request));
        proved_->width = width_ * k_;
        proved_->height = height_ * k_;
        if (colours_->Extras() != ExtrasKind::None) {
            // Distances in pixels of the exact grid: the sub-pixels' exact step times K.
            colours_->UseSpacing(deep::PixelStepReal(deep::ExactGeometry(*proved_)) * k_);
        }
    }
    // Holds one band of counts, column by column: each sub-column holds BandRows*K sub-rows one
    // after another. It is sized for a full band, so a shorter last band fits.
    counts_.resize(static_cast<std::size_t>(width_ * k_) * static_cast<std::size_t>(BandRows() * k_));
    // One sum per picture column, reset for each pixel row.
    sums_.resize(static_cast<std::size_t>(width_));
    // Only a proved run hands back its extras. Otherwise the colouring replays them, so no buffer
    // is kept.
    if (proved_ && colours_->Extras() != ExtrasKind::None) {
        provedExtras_.resize(counts_.size());
    }
}

int SupersampledRows::BandRows() const
{
    return SupersampleBandRows(k_);
}

void SupersampledRows::Compute(int firstRow, int rows, std::uint32_t* pixels)
{
    const int k = k_;
    const int width = width_;
    const RenderRequest& request = request_;
    const bool reference = request.engine == EngineChoice::Reference;
    const int subColumns = width * k;
    std::vector<std::int32_t>& counts = counts_;
    std::vector<LinearSum>& sums = sums_;
    // Rows are taken BandRows at a time, and the last band may be shorter. For example, 50 rows
    // with bands of 21 give bands of 21, 21 and 8 rows.
    for (int bandRow = 0; bandRow < rows; bandRow += BandRows()) {
        const int top = firstRow + bandRow;
        const int bandRows = std::min(BandRows(), rows - bandRow);
        const int subRows = bandRows * k;
        if (proved_) {
            deep::DeepRunOptions options;
            // The band in sub-rows: picture row `top` begins at sub-row top*K.
            options.band = EscapeJob::RowBand{top * k, top * k + subRows - 1};
            // The band's counts (and extras) come from its bottom row up.
            const auto place = [&](int column, std::span<const std::int32_t> band, std::span<const OrbitExtras> extras) {
                // A column's stride is this band's subRows, the same stride the reading loop below
                // uses. `at` is the column's bottom slot, so band[0] (the bottom sub-row) lands
                // there and band[i] lands i slots above.
                const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(column) * subRows + subRows - 1;
                for (std::size_t i = 0; i < band.size(); ++i) {
                    counts[static_cast<std::size_t>(at - static_cast<std::ptrdiff_t>(i))] = band[i];
                }
                for (std::size_t i = 0; i < extras.size(); ++i) {
                    provedExtras_[static_cast<std::size_t>(at - static_cast<std::ptrdiff_t>(i))] = extras[i];
                }
            };
            // Extras are asked for only when the colouring needs them, and then `place` also
            // stores them.
            if (colours_->Extras() != ExtrasKind::None) {
                options.extras = ExtrasFor(request.colouring);
                options.extrasSink = place;
            }
            deep::RunDeepView(
                *proved_, [&](int column, std::span<const std::int32_t> band) { place(column, band, {}); }, options);
        } else {
            // Fills the sub-columns at a stride of subRows, the layout the reading loop below
            // expects.
            EscapeRowBand(job_, top * k, subRows, reference, counts.data());
        }
        for (int v = 0; v < bandRows; ++v) {
            // The sums are cleared for each pixel row, because each pixel's K x K sub-pixels are
            // summed afresh.
            std::fill(sums.begin(), sums.end(), LinearSum{});
            for (int sx = 0; sx < subColumns; ++sx) {
                // This pixel row's K sub-rows start v*K into sub-column sx. For example, K = 3 and
                // v = 2 give sub-rows 6 to 8 of the band.
                const std::int32_t* column = counts.data() + static_cast<std::ptrdiff_t>(sx) * subRows + v * k;
                // sx / K is the pixel column. For example, K = 3 and sx = 7 give column 2.
                LinearSum& sum = sums[static_cast<std::size_t>(sx / k)];
                if (proved_ && colours_->Extras() != ExtrasKind::None) {
                    // The proved run's own extras of these sub-pixels.
                    const auto from = provedExtras_.begin() + (column - counts.data());
                    colours_->Add(std::span<const std::int32_t>(column, static_cast<std::size_t>(k)),
                                  std::span<const OrbitExtras>(&*from, static_cast<std::size_t>(k)), sum);
                } else {
                    // Otherwise the extras are replayed, which needs the absolute sub-row (top +
                    // v)*K and sub-column sx.
                    colours_->Add(sx, (top + v) * k, std::span<const std::int32_t>(column, static_cast<std::size_t>(k)),
                                  sum);
                }
            }
            // `pixels` starts at firstRow, so this line is row bandRow + v of the call.
            std::uint32_t* line = pixels + static_cast<std::ptrdiff_t>(bandRow + v) * width;
            for (int u = 0; u < width; ++u) {
                line[u] = colours_->Pixel(sums[static_cast<std::size_t>(u)]);
            }
        }
    }
}

std::optional<PixelPicture> RenderSupersampled(const RenderRequest& request, SubPixelPlane subPixels,
                                               const std::function<void(int done, int total)>& progress)
{
    const int width = subPixels.width;
    const int height = subPixels.height;
    PixelPicture picture;
    std::optional<SupersampledRows> rows;
    try {
        // Both allocations sit in the try, since SupersampledRows allocates its band buffers when
        // it is built, so running out of memory gives nullopt instead of an exception.
        picture.pixels = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(width) *
                                                                         static_cast<std::size_t>(height));
        rows.emplace(request, std::move(subPixels));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    picture.width = width;
    picture.height = height;
    const int bandRows = rows->BandRows();
    // Progress is reported once per band, in pixel rows done out of the height.
    for (int firstRow = 0; firstRow < height; firstRow += bandRows) {
        const int count = std::min(bandRows, height - firstRow);
        rows->Compute(firstRow, count, picture.pixels.get() + static_cast<std::ptrdiff_t>(firstRow) * width);
        if (progress) {
            progress(firstRow + count, height);
        }
    }
    return picture;
}

BandOutcome RenderSupersampledBands(const RenderRequest& request, int firstRow, int lastRow,
                                    const std::function<bool(const PictureBand&)>& consume,
                                    const std::function<bool()>& stop,
                                    const std::function<void(long long done, long long total)>& progress,
                                    const std::function<void()>& finishing)
{
    SupersampledRows rows(request, SubPixelPlaneOf(request));
    const int width = rows.Width();
    // One band of pixels, overwritten by each band's Compute.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows.BandRows()));
    const BandLayout layout{firstRow, lastRow, width, rows.BandRows(), false};
    return RenderBandsWith(
        layout,
        [&](PictureBand& band, const ColumnsDone& columnsDone) {
            // Compute writes the band's rows from the start of `pixels`, whatever band.firstRow
            // is.
            rows.Compute(band.firstRow, band.rows, pixels.data());
            const std::size_t count = static_cast<std::size_t>(band.rows) * static_cast<std::size_t>(width);
            for (std::size_t i = 0; i < count; ++i) {
                // Splits 0xFFRRGGBB into red, green and blue bytes; alpha is dropped.
                band.rgb[3 * i] = static_cast<std::uint8_t>(pixels[i] >> 16);
                band.rgb[3 * i + 1] = static_cast<std::uint8_t>(pixels[i] >> 8);
                band.rgb[3 * i + 2] = static_cast<std::uint8_t>(pixels[i]);
            }
            // The whole band is computed at once, so all its columns are reported done in one
            // call.
            columnsDone(width);
        },
        consume, stop, progress, finishing);
}

}  // namespace vortane
