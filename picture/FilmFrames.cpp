// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "FilmFrames.h"

#include "HeadlessRender.h"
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
    const ExplorerState homeState = StateForRequest(home);
    const Real homeHalf = ViewOf(homeState, request.plane).HalfX;
    last_ = request.half.value_or(homeHalf);
    lastY_ = request.halfY.value_or(last_);
    ownHalfY_ = request.halfY.has_value();
    frames_ = request.film.frames;
    from_ = request.film.zoomFrom.value_or(homeHalf);
    limit_ = request.limit;
    limitTo_ = request.film.limitTo;
}

FrameExtent FilmZoom::Of(int k) const
{
    if (frames_ == 0) {
        return {last_, lastY_, limit_};
    }
    const Real half = FrameHalf(from_, last_, k, frames_);
    const std::int32_t limit = limitTo_ ? FrameLimit(limit_, *limitTo_, k, frames_) : limit_;
    if (!ownHalfY_) {
        return {half, half, limit};
    }
    return {half, FrameHalfY(half, last_, lastY_, k, frames_), limit};
}

}  // namespace vortane
