// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>

#include "Colouring.h"
#include "DecimalText.h"
#include "ExtendedReal.h"
#include "FilmRequest.h"
#include "Gradient.h"
#include "LogColouring.h"
#include "PictureFormat.h"
#include "PictureWordsReader.h"
#include "ViewGeometry.h"

namespace vortane {

enum class EngineChoice { Reference, Fast };

// Whether a progress line is drawn on standard error: when it is a terminal, always, never.
enum class ProgressChoice { Terminal, Always, Never };

// Everything one run of the headless renderer is asked to do, validated.
// The picture words read (plane, degree, view, size, parameter, limit, colour offset, channels,
// colouring; see PictureWordValues) come first, then the outputs and the rest of the run.
struct RenderRequest : PictureWordValues {
    // --arithmetic as decided (auto made x87 or proved), in place of the choice read; proved:
    // `exact` holds every value of the view and parameter as exact decimal texts, and those
    // decide the counts.
    Arithmetic arithmetic = Arithmetic::X87;
    ExactViewTexts exact;
    // Auto for a film: `arithmetic` is x87, `exact` holds the view's exact texts, and each
    // frame is drawn proved where the 80-bit arithmetic cannot resolve its grid.
    bool provedWhereUnresolved = false;
    QString imagePath;       // "/dev/stdout" for "-"
    QString juliaImagePath;  // likewise
    // The formats of the pictures (from the names' extensions or --format).
    PictureFormat imageFormat = PictureFormat::Png;
    PictureFormat juliaImageFormat = PictureFormat::Bmp;
    QString countsPath;
    // --dump-values: every pixel's colour sample (ColourSampleBytes), smooth and distance only.
    QString dumpPath;
    // The gradient of a smooth or distance colouring, read once (a built-in one or the file
    // --gradient names); none for the palette and the log bands.
    std::optional<Gradient> gradient;
    bool readouts = false;
    EngineChoice engine = EngineChoice::Fast;
    ProgressChoice progress = ProgressChoice::Terminal;
    FilmRequest film;  // zoom film and antialiasing
    // --rows FIRST:LAST (picture rows, 0 the top) or --shard K/M: only those rows of the
    // picture are drawn and written. None: every row.
    struct RowRange {
        int first = 0;
        int last = 0;
    };
    std::optional<RowRange> rows;
    // --shard K/M of a film: this run draws the frames whose index is K modulo M.
    struct Shard {
        int index = 0;
        int count = 1;
    };
    std::optional<Shard> filmShard;
    // --join OUT PART...: the parts stacked into one picture; nothing is rendered.
    QString joinPath;
    QStringList joinParts;
};

// The rows of a request's picture: its height (--size, or the plane's own).
int PictureHeight(const RenderRequest& request);

// The rows of block K of M equal blocks of `height` rows: rows K*height/M to
// (K+1)*height/M - 1, so that the blocks of 0..M-1 follow each other without gap or overlap.
RenderRequest::RowRange ShardRows(int height, int shard, int shards);

}  // namespace vortane
