// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "ExtendedReal.h"
#include "FlightPath.h"
#include "PictureWordsReader.h"
#include "PngWriter.h"

namespace vortane {

// Smallest and largest number of frames of a zoom film, and the frame rates a video accepts
// (the largest --supersample factor, kMaxSupersample, is the picture words' reader's).
inline constexpr int kMinFrames = 2;
inline constexpr int kMaxFrames = 100000;
inline constexpr int kMinFps = 1;
inline constexpr int kMaxFps = 240;
// The quality of a lossy video (ffmpeg's constant rate factor: lower is better, larger files):
// H.264 takes 0 to 51, VP9 0 to 63; the defaults look the same as the frames at common sizes.
inline constexpr int kDefaultMp4Crf = 18;
inline constexpr int kDefaultWebmCrf = 31;
inline constexpr int kMaxMp4Crf = 51;
inline constexpr int kMaxWebmCrf = 63;

// A zoom film and antialiasing, as asked for on the command line, validated.
struct FilmRequest {
    int frames = 0;                 // 0: one still picture
    std::optional<Real> zoomFrom;   // none: the plane's home half-width
    QString videoPath;              // empty: no video
    QString manifestPath;           // the manifest of a film (derived from the outputs if not given)
    int fps = 30;
    std::optional<int> crf;
    std::optional<std::int32_t> limitTo;
    // --keys: a flight through these key views (at least two); empty: a zoom into the centre.
    std::vector<KeyView> keys;
    bool ease = false;    // --ease: the flight starts and stops gently
    std::int32_t colourStep = 0;  // --colour-step: the colour offset's change from frame to frame
    // --colour-step of a smooth or distance film: the gradient offset's change from frame to
    // frame, in millionths of a cycle (0: none).
    std::int64_t offsetStep = 0;
    int blend = 1;  // --blend K: each frame the linear-light mean of K sub-frames along the film
    bool square = false;  // --square: every frame's half-height from its half-width  // --limit-to: the last frame's limit, rising from --limit         // --crf of an .mp4 or .webm video; none: its default
    bool resume = false;
    int supersample = 1;            // K: each pixel the mean of K x K sub-pixels
    // --dpi: the print resolution a PNG picture states (its pHYs chunk); none: about 100 dpi.
    std::optional<int> dpi;
    std::uint32_t PixelsPerMetreOfPng() const { return dpi ? PixelsPerMetre(*dpi) : kDefaultPixelsPerMetre; }
};

}  // namespace vortane
