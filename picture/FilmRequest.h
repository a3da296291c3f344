// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QString>
#include <optional>

#include "ExtendedReal.h"
#include "PictureWordsReader.h"

namespace vortane {

// Smallest and largest number of frames of a zoom film, and the frame rates a video accepts
// (the largest --supersample factor, kMaxSupersample, is the picture words' reader's).
inline constexpr int kMinFrames = 2;
inline constexpr int kMaxFrames = 100000;
inline constexpr int kMinFps = 1;
inline constexpr int kMaxFps = 240;

// A zoom film and antialiasing, as asked for on the command line, validated.
struct FilmRequest {
    int frames = 0;                 // 0: one still picture
    std::optional<Real> zoomFrom;   // none: the plane's home half-width
    QString videoPath;              // empty: no video
    QString manifestPath;           // the manifest of a film (derived from the outputs if not given)
    int fps = 30;
    bool resume = false;
    int supersample = 1;            // K: each pixel the mean of K x K sub-pixels
};

}  // namespace vortane
