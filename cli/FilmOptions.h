// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

#include "FilmFrames.h"
#include "RenderOptions.h"

namespace vortane {

// The command-line options of zoom films and antialiased pictures.
struct FilmOptions {
    // Each option is built from a name, its help text and, where it takes a value, the value's
    // name shown in the help (N, H, FILE, K, S, L). None is given a default value, so the parser
    // yields an empty text for an unset one; the defaults the help names are not the parser's.
    QCommandLineOption frames{"frames",
                              "Render a zoom film of N frames, 2 to 100000, into the view's centre: the half-width "
                              "goes from --zoom-from to --half in a geometric progression (half-height in the same "
                              "ratio). --image and --counts then take a name with one frame number field, %d or "
                              "%0Nd (e.g. frame%05d.png); a manifest lists every frame's exact half-width. "
                              "Default: one still picture.",
                              "N"};
    // Its help ties the default to the plane: P 1.5 and Z 2, the same home half-widths the --half
    // help gives for a still.
    QCommandLineOption zoomFrom{"zoom-from",
                                "With --frames: the first frame's half-width (smaller than --half for a film that "
                                "zooms out). Default: the plane's home half-width, P 1.5, Z 2.",
                                "H"};
    // The container follows the name's extension. By the help, .mp4 and .webm take only even
    // picture sides, so a 401x301 picture does not qualify for them while .mkv takes it.
    QCommandLineOption video{"video",
                             "With --frames: also make a video of the frames with the ffmpeg program: .mp4 (H.264, "
                             "yuv420p, even sizes only), .webm (VP9, yuv420p, even sizes only) or .mkv (lossless "
                             "FFV1). Written under a temporary name and renamed once complete. Default: none.",
                             "FILE"};
    // Frames per second, 1 to 240; it has a meaning only together with --video.
    QCommandLineOption fps{"fps", "With --video: frames per second, 1 to 240. Default 30.", "N"};
    // A key file replaces the single zoom into the centre. By the help, the first and last frames
    // land exactly on the first and last keys, and frames are shared among the legs by decades of
    // zoom: a leg that zooms 1000 times gets three times the frames of a leg that zooms 10 times.
    QCommandLineOption keys{"keys",
                            "With --frames: a flight through the key views of FILE, one a line as the renderer's "
                            "own options, --centre=X,Y --half=H ('#' starts a comment line), at least two: the first "
                            "frame is exactly the first key view, the last exactly the last, and between two keys "
                            "the zoom runs at a steady rate while the next key's centre glides to the middle. The "
                            "frames are shared among the legs by their zoom in decades. Not with --centre, --half, "
                            "--half-y or --zoom-from. Default: a zoom into the centre.",
                            "FILE"};
    // It has no value name, so it is a plain switch read with isSet; it has a meaning only with
    // --keys.
    QCommandLineOption ease{"ease", "With --keys: the flight starts and ends gently (a smooth step in time)."};
    // A worked case of the help's rule: with K 4, frame 2 blends sub-frames 8 to 11, which are
    // exactly the frames 8 to 11 that a film four times as long would draw.
    QCommandLineOption blend{"blend",
                             "With --frames: motion blur, each frame the mean in linear light of K sub-frames, 2 to "
                             "16, drawn along the film as a film of K times the frames would draw them (frame F "
                             "blends its sub-frames F*K to F*K+K-1); the manifest lists every sub-frame's view. Not "
                             "with --counts or --resume. Default 1.",
                             "K"};
    // One option on two scales. For palette and log colourings it is an integer step of the
    // palette offset; for smooth and distance colourings it is a fraction of a gradient cycle.
    // Each wraps round within its own range.
    QCommandLineOption colourStep{"colour-step",
                                  "With --frames: colour cycling, the colour offset (--colors) moves by S, -998 to "
                                  "998, from each frame to the next, wrapping round within 1 to 999; each frame's "
                                  "offset is written to the manifest. With --colouring smooth or distance the "
                                  "gradient offset (--gradient-offset) moves instead, by S cycles, a decimal above "
                                  "-1 and below 1, wrapping round within 0 to 1. Default 0.",
                                  "S"};
    // The limit follows the zoom geometrically. Halfway through the zoom, measured in the
    // logarithm of the half-width, a film from --limit 100 to --limit-to 10000 is at about 1000.
    QCommandLineOption limitTo{"limit-to",
                               "With --frames: the last frame's limit, 1 to 2147483647; the limit rises (or falls) "
                               "geometrically with the zoom from --limit at the first frame, each frame's limit "
                               "rounded to an integer and written to the manifest. Default: every frame at --limit.",
                               "L"};
    // Both its range and its default depend on the video's container; an .mkv takes no value at
    // all.
    QCommandLineOption crf{"crf",
                           "With an .mp4 or .webm --video: its quality, ffmpeg's constant rate factor (lower is "
                           "better and larger): 0 to 51 for .mp4 (default 18), 0 to 63 for .webm (default 31). "
                           "An .mkv video is lossless and takes none.",
                           "N"};
    // The default name drops the frame number field and the extension of the first output, so
    // --image frame%05d.png gives frame.manifest.
    QCommandLineOption manifest{"manifest",
                                "With --frames: the manifest's name, a file of its own (not '-'). Default: the name "
                                "of the first output (the image, else the counts, else the video) without its "
                                "frame number field and extension, followed by .manifest.",
                                "FILE"};
    // A switch that, by the help texts, combines with neither --video nor --blend.
    QCommandLineOption resume{"resume",
                              "With --frames, without --video: keep the frames whose files are all complete files "
                              "of this film already (a damaged one is named and drawn again) and render the rest."};
    // Range 1 to 100000. The default of about 100 dpi is 3937 pixels per metre, the same value
    // EncodePng writes.
    QCommandLineOption dpi{"dpi",
                           "The print resolution a PNG picture states (its pHYs chunk), in dots per inch, 1 to "
                           "100000, for a still, a poster's parts and a film's frames (a BMP is refused). Default: "
                           "about 100 (3937 pixels per metre).",
                           "N"};
    // Each side times K must stay within 65535. With K 16 a side can have at most 4095 pixels,
    // since 4096 * 16 = 65536.
    QCommandLineOption supersample{"supersample",
                                   "Antialiasing: each pixel is the mean, in linear light, of K x K sub-pixels drawn "
                                   "at (WIDTH*K) x (HEIGHT*K) with the window's geometry; K from 1 to 16, "
                                   "WIDTH*K and HEIGHT*K at most 65535. A still is drawn in bands of rows, in memory "
                                   "that grows with the width only, and takes --rows, --shard and --join as a plain "
                                   "one. Not with --counts or --readouts. Default 1.",
                                   "K"};

    // Collects the film options for parser.addOptions. The parser receives them in this list's
    // order, not in declaration order, with video, fps and crf placed after limit-to.
    QList<QCommandLineOption> All() const { return {frames, zoomFrom, keys, ease, blend, colourStep, limitTo, video, fps, crf, manifest, resume, dpi, supersample}; }
};

// Reads the film options into request.film and checks them against the rest of the
// request (read before). Returns the first problem, or an empty text.
QString ReadFilmOptions(const QCommandLineParser& parser, const FilmOptions& o, RenderRequest& request);

// Checks what depends on the whole request (outputs, sizes, every frame's half-extents);
// called once everything else has been read without a problem. Returns the first problem.
QString CheckFilmRequest(RenderRequest& request);

}  // namespace vortane
