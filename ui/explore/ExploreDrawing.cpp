// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ExploreDrawing.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "DeepPlace.h"
#include "ProvedNavigation.h"

namespace vortane {

namespace {

// Pictures with fewer pixels than this are drawn whole at once: a preview would not come sooner.
constexpr long long kPreviewFromPixels = 40000;

QRgb ToRgb(Colour colour)
{
    return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

// One axis of the map from the new picture's pixels to the old one's: old = scale * new + offset,
// in pixel units with pixel k's centre at k.
struct AxisMap {
    long double scale = 0;
    long double offset = 0;
};

// The part of the old picture, along one axis, that lands on the new picture's [0, size) in
// pixel-edge coordinates: the source interval in the old picture and the target interval in
// the new one; empty (false) when none does or the map is not usable.
bool CoveredSpan(const AxisMap& map, int newSize, int oldSize, double& source0, double& source1, double& target0,
                 double& target1)
{
    if (!(map.scale > 0) || !std::isfinite(map.scale) || !std::isfinite(map.offset)) {
        return false;
    }
    // New edge e (pixel e's left edge, e - 0.5 about its centre) is old edge scale * (e - 0.5) + offset + 0.5.
    const long double at0 = map.offset + 0.5L - 0.5L * map.scale;
    const long double at1 = at0 + map.scale * newSize;
    const long double from = std::max<long double>(at0, 0);
    const long double to = std::min<long double>(at1, oldSize);
    if (!(to > from)) {
        return false;
    }
    source0 = static_cast<double>(from);
    source1 = static_cast<double>(to);
    target0 = static_cast<double>((from - at0) / map.scale);
    target1 = static_cast<double>((to - at0) / map.scale);
    return std::isfinite(target0) && std::isfinite(target1);
}

// The old picture placed by the maps of both axes.
QImage MovedBy(const QImage& old, const AxisMap& x, const AxisMap& y, QSize size)
{
    QImage moved(size, QImage::Format_RGB32);
    moved.fill(Qt::gray);
    if (old.isNull()) {
        return moved;
    }
    const int newHeight = size.height();
    const int oldHeight = old.height();
    double sx0 = 0, sx1 = 0, tx0 = 0, tx1 = 0, sy0 = 0, sy1 = 0, ty0 = 0, ty1 = 0;
    if (!CoveredSpan(x, size.width(), old.width(), sx0, sx1, tx0, tx1) ||
        !CoveredSpan(y, newHeight, oldHeight, sy0, sy1, ty0, ty1)) {
        return moved;
    }
    QPainter painter(&moved);
    painter.drawImage(QRectF(tx0, ty0, tx1 - tx0, ty1 - ty0), old, QRectF(sx0, sy0, sx1 - sx0, sy1 - sy0));
    return moved;
}

}  // namespace

QImage MovedPicture(const QImage& old, const PixelMap& map, QSize size)
{
    return MovedBy(old, AxisMap{map.x.scale, map.x.offset}, AxisMap{map.y.scale, map.y.offset}, size);
}

QImage MovedPicture(const QImage& old, const PlaneView& from, const PlaneView& to, QSize size)
{
    if (old.isNull()) {
        return MovedBy(old, {}, {}, size);
    }
    // Picture column u shows x = XMin + u * StepX; picture row v shows
    // y = YMin + (v - (height - 1)) * StepY (StepY is negative: rows grow downward).
    const int newHeight = size.height();
    const int oldHeight = old.height();
    const AxisMap x{to.StepX / from.StepX, (to.XMin - from.XMin) / from.StepX};
    const AxisMap y{to.StepY / from.StepY,
                    (to.YMin - static_cast<long double>(newHeight - 1) * to.StepY - from.YMin) / from.StepY +
                        static_cast<long double>(oldHeight - 1)};
    return MovedBy(old, x, y, size);
}

ExploreDrawing::ExploreDrawing(QObject* parent)
    : QObject(parent),
      preview_(std::make_unique<BackgroundRender>([this]() -> std::unique_ptr<EscapeEngine> {
          auto engine = EngineForPlace(place_, picture_.width(), picture_.height(), stride_);
          if (!KeepsSamples()) {
              return engine;
          }
          return std::make_unique<SamplesEngine>(std::move(engine), choice_, previewSamples_, stride_);
      })),
      full_(std::make_unique<BackgroundRender>([this]() -> std::unique_ptr<EscapeEngine> {
          auto engine = EngineForPlace(place_, picture_.width(), picture_.height(), 1);
          if (!KeepsSamples()) {
              return engine;
          }
          return std::make_unique<SamplesEngine>(std::move(engine), choice_, samples_, 1);
      }))
{
}

ExploreDrawing::~ExploreDrawing() = default;

int ExploreDrawing::StrideFor(int width, int height)
{
    const long long pixels = static_cast<long long>(width) * height;
    if (pixels < kPreviewFromPixels) {
        return 1;
    }
    return pixels < 1000000 ? 4 : 8;
}

void ExploreDrawing::UseChoice(const ColourChoice& choice)
{
    if (!(choice == choice_) || (ExtrasFor(choice) != ExtrasKind::None && !map_)) {
        map_ = ExtrasFor(choice) == ExtrasKind::None ? nullptr
                                                      : std::make_unique<ColourMap>(choice, GradientOfChoice(choice));
    }
    choice_ = choice;
}

void ExploreDrawing::Start(const ExplorePlace& place, int width, int height, const ColourChoice& choice)
{
    Stop();
    // What the screen shows at once, until the exact preview covers it: the old picture moved
    // and scaled to where its plane points are in the new view, where both show the same
    // plane of the same map; gray elsewhere.
    const bool samePlane = !picture_.isNull() && place.plane == place_.plane && place.degree == place_.degree &&
                           (place.plane == PlaneKind::P || (place.px == place_.px && place.py == place_.py));
    const PlaneView oldView = samePlane ? ViewForPlace(place_, picture_.width(), picture_.height()) : PlaneView{};
    // Views held exactly are placed by their exact grids (their extended values collapse).
    const auto exactMap =
        samePlane ? ExactPixelMap(place_, picture_.width(), picture_.height(), place, width, height) : std::nullopt;
    place_ = place;
    UseChoice(choice);
    // Fresh stores: the cancelled draw's workers keep writing into their own.
    samples_ = KeepsSamples() ? std::make_shared<std::vector<ColourSample>>() : nullptr;
    previewSamples_ = KeepsSamples() ? std::make_shared<std::vector<ColourSample>>() : nullptr;
    samplesFor_ = choice;
    job_ = JobForPlace(place, width, height);
    if (exactMap) {
        picture_ = MovedPicture(picture_, *exactMap, QSize(width, height));
    } else if (samePlane) {
        picture_ = MovedPicture(picture_, oldView, job_.view, QSize(width, height));
    } else if (picture_.width() != width || picture_.height() != height) {
        picture_ = QImage(width, height, QImage::Format_RGB32);
        picture_.fill(Qt::gray);
    }
    counts_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    columnsDone_ = 0;
    complete_ = false;
    undecided_ = false;
    running_ = true;
    stride_ = fixedStride_ > 0 ? fixedStride_ : StrideFor(width, height);
    if (stride_ > 1) {
        previewId_ = preview_->Start(
            job_, [this](int col, std::span<const std::int32_t> counts) { PaintPreviewColumn(col, counts); },
            [this] {
                emit PreviewDone();
                StartFull();
            });
    } else {
        StartFull();
    }
}

void ExploreDrawing::StartFull()
{
    fullId_ = full_->Start(
        job_, [this](int col, std::span<const std::int32_t> counts) { PaintColumn(col, counts); },
        [this] {
            running_ = false;
            complete_ = true;
            emit Finished();
        });
}

std::span<const ColourSample> ExploreDrawing::Samples() const
{
    if (!samples_) {
        return {};
    }
    return *samples_;
}

bool ExploreDrawing::Recolour(const ExplorePlace& place, int width, int height, const ColourChoice& choice)
{
    if (!complete_ || picture_.width() != width || picture_.height() != height) {
        return false;
    }
    // The palette and the log bands colour the counts; the others need samples that hold
    // what they colour by.
    const bool fromSamples = ExtrasFor(choice) != ExtrasKind::None;
    if (fromSamples && (samples_ == nullptr || !SamplesServe(samplesFor_, choice))) {
        return false;
    }
    ExplorePlace sameCounts = place;
    sameCounts.colors = place_.colors;
    sameCounts.channels = place_.channels;
    if (!(sameCounts == place_)) {
        return false;
    }
    place_ = place;
    UseChoice(choice);
    if (fromSamples) {
        ColourFromSamples(picture_, *samples_, *map_, place_);
        emit PictureChanged();
        emit Finished();
        return true;
    }
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            picture_.setPixel(x, y, ToRgb(ColourOf(counts_[static_cast<std::size_t>(x) * height + y])));
        }
    }
    emit PictureChanged();
    emit Finished();
    return true;
}

void ExploreDrawing::Stop()
{
    if (previewId_ != 0) {
        preview_->Cancel(previewId_);
        previewId_ = 0;
    }
    if (fullId_ != 0) {
        full_->Cancel(fullId_);
        fullId_ = 0;
    }
    running_ = false;
}

bool ExploreDrawing::Busy() const
{
    return running_;
}

int ExploreDrawing::Workers() const
{
    return preview_->Workers() + full_->Workers();
}

Colour ExploreDrawing::ColourOf(std::int32_t count) const
{
    if (count == kUndecidedCount) {
        return kUndecidedColour;
    }
    return ExploreColour(choice_.kind, place_.plane, count, place_.limit, place_.colors, place_.channels);
}

Colour ExploreDrawing::SampleColourOf(const ColourSample& sample) const
{
    return map_->PixelColour(place_.plane, place_.limit, place_.colors, place_.channels, sample);
}

void ExploreDrawing::PaintPreviewColumn(int col, std::span<const std::int32_t> counts)
{
    const int x0 = col - job_.view.Left;
    const int x1 = std::min(x0 + stride_, picture_.width());
    // A colouring that keeps samples has this column's written before its counts came.
    const ColourSample* samples =
        KeepsSamples() ? previewSamples_->data() + static_cast<std::size_t>(x0 / stride_) *
                                                       static_cast<std::size_t>(SamplesEngine::PreviewRows(job_.Rows(), stride_))
                       : nullptr;
    for (std::size_t m = 0; m < counts.size(); ++m) {
        const QRgb rgb = ToRgb(samples != nullptr ? SampleColourOf(samples[m]) : ColourOf(counts[m]));
        const int y0 = static_cast<int>(m) * stride_;
        const int y1 = std::min(y0 + stride_, picture_.height());
        for (int y = y0; y < y1; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
            std::fill(line + x0, line + x1, rgb);
        }
    }
    if (x1 >= picture_.width() || (x0 / stride_) % 16 == 15) {
        emit PictureChanged();
    }
}

void ExploreDrawing::PaintColumn(int col, std::span<const std::int32_t> counts)
{
    // counts[k] is the count of row Bottom - k: picture row height - 1 - k.
    const int x = col - job_.view.Left;
    const int height = picture_.height();
    std::int32_t* kept = counts_.data() + static_cast<std::size_t>(x) * static_cast<std::size_t>(height);
    const ColourSample* samples =
        KeepsSamples() ? samples_->data() + static_cast<std::size_t>(x) * static_cast<std::size_t>(height) : nullptr;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const int y = height - 1 - static_cast<int>(k);
        kept[y] = counts[k];
        undecided_ = undecided_ || counts[k] == kUndecidedCount;
        picture_.setPixel(x, y, ToRgb(samples != nullptr ? SampleColourOf(samples[k]) : ColourOf(counts[k])));
    }
    ++columnsDone_;
    if (columnsDone_ == picture_.width() || columnsDone_ % 16 == 0) {
        emit PictureChanged();
    }
}

}  // namespace vortane
