// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ExploreDrawing.h"

#include <QPainter>
#include <algorithm>

#include "SampledEngine.h"

namespace vortane {

namespace {

// Pictures with fewer pixels than this are drawn whole at once: a preview would not come sooner.
constexpr long long kPreviewFromPixels = 40000;

QRgb ToRgb(Colour colour)
{
    return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

}  // namespace

ExploreDrawing::ExploreDrawing(QObject* parent)
    : QObject(parent),
      preview_(std::make_unique<BackgroundRender>([this] { return std::make_unique<SampledEngine>(stride_); })),
      full_(std::make_unique<BackgroundRender>([] { return MakeDefaultEngine(); }))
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

void ExploreDrawing::Start(const ExplorePlace& place, int width, int height, ExploreColouring colouring)
{
    Stop();
    place_ = place;
    colouring_ = colouring;
    job_ = JobForPlace(place, width, height);
    if (picture_.width() != width || picture_.height() != height) {
        picture_ = QImage(width, height, QImage::Format_RGB32);
        picture_.fill(Qt::gray);
    }
    counts_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    columnsDone_ = 0;
    complete_ = false;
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

bool ExploreDrawing::Recolour(const ExplorePlace& place, int width, int height, ExploreColouring colouring)
{
    if (!complete_ || picture_.width() != width || picture_.height() != height) {
        return false;
    }
    ExplorePlace sameCounts = place;
    sameCounts.colors = place_.colors;
    sameCounts.channels = place_.channels;
    if (!(sameCounts == place_)) {
        return false;
    }
    place_ = place;
    colouring_ = colouring;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            picture_.setPixel(x, y, ToRgb(ColourOf(counts_[static_cast<std::size_t>(x) * height + y])));
        }
    }
    emit PictureChanged();
    emit Finished();
    return true;
}

void ExploreDrawing::Shift(int du, int dv)
{
    if (picture_.isNull()) {
        return;
    }
    QImage moved(picture_.size(), picture_.format());
    moved.fill(Qt::gray);
    QPainter painter(&moved);
    painter.drawImage(QPoint(du, dv), picture_);
    painter.end();
    picture_ = moved;
    complete_ = false;  // the counts are those of the picture before the move
    emit PictureChanged();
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
    return ExploreColour(colouring_, place_.plane, count, place_.limit, place_.colors, place_.channels);
}

void ExploreDrawing::PaintPreviewColumn(int col, std::span<const std::int32_t> counts)
{
    const int x0 = col - job_.view.Left;
    const int x1 = std::min(x0 + stride_, picture_.width());
    for (std::size_t m = 0; m < counts.size(); ++m) {
        const QRgb rgb = ToRgb(ColourOf(counts[m]));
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
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const int y = height - 1 - static_cast<int>(k);
        kept[y] = counts[k];
        picture_.setPixel(x, y, ToRgb(ColourOf(counts[k])));
    }
    ++columnsDone_;
    if (columnsDone_ == picture_.width() || columnsDone_ % 16 == 0) {
        emit PictureChanged();
    }
}

}  // namespace vortane
