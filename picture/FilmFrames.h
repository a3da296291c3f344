// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QString>
#include <optional>

#include "RenderRequest.h"

namespace vortane {

// The half-width and half-height of frame k of the request's film.
struct FrameExtent {
    Real half = 0;
    Real halfY = 0;
};
FrameExtent FrameExtentOf(const RenderRequest& request, int k);

// The video formats: by the name's extension.
enum class VideoFormat { Mp4, Webm, Mkv };
std::optional<VideoFormat> VideoFormatOf(const QString& name);

}  // namespace vortane
