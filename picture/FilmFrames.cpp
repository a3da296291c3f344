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

FrameExtent FrameExtentOf(const RenderRequest& request, int k)
{
    RenderRequest home = request;
    home.half.reset();
    home.halfY.reset();
    const ExplorerState homeState = StateForRequest(home);
    const Real homeHalf = ViewOf(homeState, request.plane).HalfX;
    const Real last = request.half.value_or(homeHalf);
    const Real lastY = request.halfY.value_or(last);
    const FilmRequest& film = request.film;
    if (film.frames == 0) {
        return {last, lastY};
    }
    const Real half = FrameHalf(film.zoomFrom.value_or(homeHalf), last, k, film.frames);
    if (!request.halfY) {
        return {half, half};
    }
    return {half, FrameHalfY(half, last, lastY, k, film.frames)};
}

}  // namespace vortane
