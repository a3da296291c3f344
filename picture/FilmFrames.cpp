// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "FilmFrames.h"

#include "HeadlessRender.h"
#include "ViewGeometry.h"
#include "ZoomProgression.h"

namespace vortane {

std::optional<VideoFormat> VideoFormatOf(const QString& name)
{
    if (name.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive)) {
        return VideoFormat::Mp4;
    }
    if (name.endsWith(QLatin1String(".webm"), Qt::CaseInsensitive)) {
        return VideoFormat::Webm;
    }
    if (name.endsWith(QLatin1String(".mkv"), Qt::CaseInsensitive)) {
        return VideoFormat::Mkv;
    }
    return std::nullopt;
}

FilmZoom::FilmZoom(const RenderRequest& request)
{
    RenderRequest home = request;
    home.half.reset();
    home.halfY.reset();
    // The request's picture at the plane's home half-extents: the home half-width, and the
    // colour offset as the picture has it (the plane's default where none is given).
    const PictureDescription homePicture = DescribePicture(home);
    const Real homeHalf = homePicture.halfX;
    last_ = request.half.value_or(homeHalf);
    lastY_ = request.halfY.value_or(last_);
    ownHalfY_ = request.halfY.has_value();
    blend_ = request.film.blend;
    frames_ = request.film.frames * blend_;
    from_ = request.film.zoomFrom.value_or(homeHalf);
    limit_ = request.limit;
    limitTo_ = request.film.limitTo;
    keys_ = request.film.keys;
    colors_ = homePicture.colors;
    colourStep_ = request.film.colourStep;
    offset_ = request.colouring.offset;
    offsetStep_ = request.film.offsetStep;
    ease_ = request.film.ease;
    square_ = request.film.square;
    const auto spans = PixelSpans(request.plane, request.width, request.height);
    spanX_ = spans.first;
    spanY_ = spans.second;
}

FrameExtent FilmZoom::Of(int k) const
{
    FrameExtent extent = PathOf(k);
    // The gradient cycles from frame to frame as the colours do: a frame's sub-frames share it.
    const std::int64_t moved = offset_ + offsetStep_ * static_cast<std::int64_t>(frames_ == 0 ? 0 : k / blend_);
    extent.offset = ((moved % kMicro) + kMicro) % kMicro;
    return extent;
}

FrameExtent FilmZoom::PathOf(int k) const
{
    if (frames_ == 0) {
        return {last_, lastY_, limit_, colors_};
    }
    const std::int32_t limit = limitTo_ ? FrameLimit(limit_, *limitTo_, k, frames_) : limit_;
    // The colours cycle from frame to frame: a frame's sub-frames share its offset.
    const std::int32_t colors = colourStep_ != 0 ? FrameColors(colors_, colourStep_, k / blend_) : colors_;
    if (!keys_.empty()) {
        // A flight: the half-height as a still of the frame's view has it (the half-width, or
        // the square pixels' one).
        const FlightFrame frame = FlightFrameOf(keys_, ease_, k, frames_);
        const Real halfY = square_ ? SquareHalfY(frame.half, spanX_, spanY_) : frame.half;
        return {frame.half, halfY, limit, colors, true, frame.xc, frame.yc};
    }
    const Real half = FrameHalf(from_, last_, k, frames_);
    if (!ownHalfY_) {
        return {half, half, limit, colors};
    }
    return {half, FrameHalfY(half, last_, lastY_, k, frames_), limit, colors};
}

}  // namespace vortane
