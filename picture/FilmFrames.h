// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QString>
#include <optional>

#include "RenderRequest.h"

namespace vortane {

// The half-width and half-height of a frame of a film.
struct FrameExtent {
    Real half = 0;
    Real halfY = 0;
    std::int32_t limit = 0;  // the frame's limit: the film's own, or rising with --limit-to
    std::int32_t colors = 0;  // the frame's colour offset: the film's own, or cycling with --colour-step
    // A flight's frame has a centre of its own (the film's otherwise).
    bool ownCentre = false;
    Real xc = 0;
    Real yc = 0;
    // The frame's gradient offset (smooth and distance), millionths of a cycle: the film's
    // own, or cycling with --colour-step.
    std::int64_t offset = 0;
};

// The zoom of the request's film, read from the request once: the half-extents of each frame
// (of a still, its own).
class FilmZoom {
public:
    explicit FilmZoom(const RenderRequest& request);
    // View k of the film: frame k, or with --blend K sub-frame k of the K times as many that
    // run along the same path (frame f blends sub-frames f*K to f*K + K - 1).
    FrameExtent Of(int k) const;
    // Whether the frames' colours cycle: the colour offset or the gradient offset moves.
    bool Cycling() const { return colourStep_ != 0 || offsetStep_ != 0; }
    // The number of views: frames, times K with --blend.
    int Views() const { return frames_; }

private:
    FrameExtent PathOf(int k) const;  // all but the gradient offset

    Real from_ = 0;   // the first frame's half-width
    Real last_ = 0;   // the last frame's half-width and half-height
    Real lastY_ = 0;
    bool ownHalfY_ = false;
    int frames_ = 0;
    std::int32_t limit_ = 0;                   // the first frame's limit
    std::optional<std::int32_t> limitTo_;      // the last frame's, when the limit rises
    std::vector<KeyView> keys_;                // a flight's key views
    std::int32_t colors_ = 0;                  // the first frame's colour offset
    std::int32_t colourStep_ = 0;              // its change from frame to frame
    std::int64_t offset_ = 0;                  // the first frame's gradient offset
    std::int64_t offsetStep_ = 0;              // its change from frame to frame
    int blend_ = 1;                            // sub-frames a frame
    bool ease_ = false;
    bool square_ = false;
    std::int32_t spanX_ = 1;                   // the picture's pixel spans, for square pixels
    std::int32_t spanY_ = 1;
};

// The video formats: by the name's extension.
enum class VideoFormat { Mp4, Webm, Mkv };
std::optional<VideoFormat> VideoFormatOf(const QString& name);

}  // namespace vortane
