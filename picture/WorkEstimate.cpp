// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// Before any Qt header: Qt defines `emit`, a name TBB uses.
#include <tbb/parallel_for.h>

#include "WorkEstimate.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "EscapeKernel.h"
#include "HeadlessRender.h"
#include "ViewGeometry.h"

namespace vortane {

namespace {

// What a pixel costs besides its escape steps (its colour, its share of the encoding), in
// escape steps.
constexpr double kPixelOverheadSteps = 32;
// How far from one proportion units and costs done must have been for the time per unit and
// per cost to be told apart (the fit's determinant against its largest value): below it the
// fit is ill-conditioned, and its small errors make large ones in the time left.
constexpr double kDistinctFit = 1e-4;
// The share of the units done before anything is estimated.
constexpr double kFirstShare = 0.05;
// The coarse pre-pass of a picture's rows.
constexpr int kCoarseColumns = 64;
constexpr int kCoarseRows = 256;
// The coarse pre-pass of a film's view (its rows in proportion).
constexpr int kCoarseViewColumns = 32;
// A pre-pass is made only for pictures this many times its size.
constexpr std::uint64_t kPicturePerPrePass = 100;

// The escape steps each pixel of the view drawn at columns x rows takes in the cycle-checked
// escape loop the engines use (an orbit inside the set ends where a cycle or a proof ends it,
// not at the limit), column by column from the left, each from its top row.
std::vector<std::int64_t> CoarseSteps(const ExplorerState& state, PlaneKind plane, int columns, int rows)
{
    ExplorerState coarse = state;
    PlaneView& view = ViewOf(coarse, plane);
    SizePlaneView(view, columns, rows);
    DeriveView(view);
    const EscapeJob job = PlaneJob(coarse, plane);
    std::vector<std::int64_t> steps(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    tbb::parallel_for(0, columns, [&](int x) {
        for (int y = 0; y < rows; ++y) {
            const PlanePoint point = PixelToPlane(view, view.Left + x, view.Top + y);
            const bool p = plane == PlaneKind::P;
            const Real x0 = p ? job.startX : point.X;
            const Real y0 = p ? job.startY : point.Y;
            const Real cx = p ? point.X : job.cx;
            const Real cy = p ? point.Y : job.cy;
            std::int64_t taken = 0;
            switch (std::clamp(job.degree, 2, 6)) {
            case 2: EscapeCountCycleChecked<2>(x0, y0, cx, cy, job.limit, true, &taken); break;
            case 3: EscapeCountCycleChecked<3>(x0, y0, cx, cy, job.limit, true, &taken); break;
            case 4: EscapeCountCycleChecked<4>(x0, y0, cx, cy, job.limit, true, &taken); break;
            case 5: EscapeCountCycleChecked<5>(x0, y0, cx, cy, job.limit, true, &taken); break;
            default: EscapeCountCycleChecked<6>(x0, y0, cx, cy, job.limit, true, &taken); break;
            }
            steps[static_cast<std::size_t>(x) * static_cast<std::size_t>(rows) + static_cast<std::size_t>(y)] = taken;
        }
    });
    return steps;
}

double PixelCost(std::int64_t steps)
{
    return static_cast<double>(steps) + kPixelOverheadSteps;
}

}  // namespace

WorkEstimate::WorkEstimate(std::span<const double> weights) : prefix_(weights.size() + 1, 0.0)
{
    std::partial_sum(weights.begin(), weights.end(), prefix_.begin() + 1);
}

double WorkEstimate::CostDone(double units) const
{
    const double clamped = std::clamp(units, 0.0, static_cast<double>(prefix_.size() - 1));
    const auto whole = static_cast<std::size_t>(clamped);
    double cost = prefix_[whole];
    if (whole + 1 < prefix_.size()) {
        cost += (clamped - static_cast<double>(whole)) * (prefix_[whole + 1] - prefix_[whole]);
    }
    return cost;
}

std::optional<double> WorkEstimate::SecondsLeft(double unitsDone, double elapsedSeconds)
{
    const double units = static_cast<double>(prefix_.size() - 1);
    const double u = std::clamp(unitsDone, 0.0, units);
    const double w = CostDone(u);
    uu_ += u * u;
    uw_ += u * w;
    ww_ += w * w;
    ue_ += u * elapsedSeconds;
    we_ += w * elapsedSeconds;
    // Early on the time is mostly the start's (threads, buffers, files) and the first units'
    // only, which says little of the rest: nothing inside the first unit of several nor the
    // first twentieth of many.
    if (!(ww_ > 0) || (units > 1 && u < std::max(1.0, kFirstShare * units))) {
        return std::nullopt;
    }
    // Seconds per unit and per unit of cost: the least-squares fit of e = a u + b w, or the
    // cost alone where u and w have been in one proportion (the fit is then undetermined) or
    // the fit gives either a negative part.
    double perUnit = 0;
    double perCost = we_ / ww_;
    const double determinant = uu_ * ww_ - uw_ * uw_;
    if (determinant > kDistinctFit * uu_ * ww_) {
        const double a = (ue_ * ww_ - we_ * uw_) / determinant;
        const double b = (we_ * uu_ - ue_ * uw_) / determinant;
        if (a >= 0 && b >= 0) {
            perUnit = a;
            perCost = b;
        } else if (b < 0 && uu_ > 0) {
            perCost = 0;
            perUnit = ue_ / uu_;
        }
    }
    return std::max(perUnit * (units - u) + perCost * (prefix_.back() - w), 0.0);
}

double CoarseCost(const ExplorerState& state, PlaneKind plane, int columns, int rows)
{
    double cost = 0;
    for (const std::int64_t steps : CoarseSteps(state, plane, columns, rows)) {
        cost += PixelCost(steps);
    }
    return cost;
}

double ViewCost(const ExplorerState& state, PlaneKind plane)
{
    const PlaneView& view = ViewOf(state, plane);
    const int width = view.Right - view.Left + 1;
    const int height = view.Bottom - view.Top + 1;
    const int columns = std::min(width, kCoarseViewColumns);
    const int rows = std::min(height, std::max(2, kCoarseViewColumns * height / std::max(width, 1)));
    const auto pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (pixels < kPicturePerPrePass * static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(rows)) {
        return 1.0;
    }
    return CoarseCost(state, plane, columns, rows);
}

std::vector<double> RowCosts(const ExplorerState& state, PlaneKind plane, int firstRow, int lastRow)
{
    const PlaneView& view = ViewOf(state, plane);
    const int width = view.Right - view.Left + 1;
    const int height = view.Bottom - view.Top + 1;
    const int rowCount = lastRow - firstRow + 1;
    const int columns = std::min(width, kCoarseColumns);
    const int rows = std::min(height, kCoarseRows);
    std::vector<double> costs(static_cast<std::size_t>(std::max(rowCount, 0)), 1.0);
    const auto picturePixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(std::max(rowCount, 0));
    if (picturePixels < kPicturePerPrePass * static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(rows)) {
        return costs;
    }
    const auto steps = CoarseSteps(state, plane, columns, rows);
    std::vector<double> coarseRows(static_cast<std::size_t>(rows), 0.0);
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            coarseRows[static_cast<std::size_t>(y)] +=
                PixelCost(steps[static_cast<std::size_t>(x) * static_cast<std::size_t>(rows) + static_cast<std::size_t>(y)]);
        }
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        // The coarse row at the same height in the view.
        const auto nearest = static_cast<std::size_t>(
            std::lround(static_cast<double>(row) * (rows - 1) / std::max(height - 1, 1)));
        costs[static_cast<std::size_t>(row - firstRow)] = coarseRows[std::min(nearest, coarseRows.size() - 1)];
    }
    return costs;
}

std::vector<double> RowCostsOf(const RenderRequest& request)
{
    ExplorerState state = StateForRequest(request);
    const PlaneView& view = ViewOf(state, request.plane);
    const int height = view.Bottom - view.Top + 1;
    const auto rows = request.rows.value_or(RenderRequest::RowRange{0, height - 1});
    if (request.arithmetic == Arithmetic::Proved) {
        return std::vector<double>(static_cast<std::size_t>(rows.last - rows.first + 1), 1.0);
    }
    state.Degree = static_cast<std::uint8_t>(request.degree);
    return RowCosts(state, request.plane, rows.first, rows.last);
}

}  // namespace vortane
