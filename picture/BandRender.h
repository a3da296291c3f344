// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ColourMap.h"
#include "ColourSample.h"
#include "Colouring.h"
#include "LogColouring.h"
#include "EscapeEngine.h"
#include "ExplorerState.h"

namespace vortane {

// Pixels a band of rows holds at most (fewer when the picture is smaller): enough columns of
// enough rows that every core stays busy while it is computed, few enough that a band of the
// widest picture stays in tens of MiB.
inline constexpr std::uint64_t kBandPixels = std::uint64_t{1} << 22;

// Rows per band for a picture of `width` columns: at least one.
int BandRows(int width);

// One finished band: `rows` picture rows from `firstRow` (0 is the picture's top row), each
// as width * 3 bytes of red, green, blue from the left; with counts, the escape counts of the
// same pixels in the same order.
struct PictureBand {
    int firstRow = 0;
    int rows = 0;
    int width = 0;
    std::vector<std::uint8_t> rgb;
    std::vector<std::int32_t> counts;
    std::vector<ColourSample> samples;  // with samples: each pixel's colour sample, in the same order
};

// What is computed: the rows firstRow..lastRow (picture rows) of a plane whose state and view
// are derived, coloured with its limit, colour offset and these channels.
struct BandedPicture {
    const ExplorerState* state = nullptr;
    PlaneKind plane = PlaneKind::P;
    Channels channels;
    ColouringKind colouring = ColouringKind::Palette;
    // A smooth or distance colouring: the engine hands over every pixel's colour sample
    // (RunWithSamples) and this map colours it; none: the counts alone are coloured, in the
    // log bands when `colouring` is the log kind, else in the plane's palette.
    const ColourMap* colourMap = nullptr;
    int firstRow = 0;
    int lastRow = 0;
    bool withCounts = false;
    bool withSamples = false;  // the bands keep the colour samples (with a colour map only)
};

enum class BandOutcome { Done, Refused, Stopped };

// Which rows are computed and how they are cut: picture rows firstRow..lastRow of `width`
// columns, in bands of `bandRows` rows (the last one shorter when they do not divide).
struct BandLayout {
    int firstRow = 0;
    int lastRow = 0;
    int width = 0;
    int bandRows = 1;
    bool withCounts = false;
};

// Tells the band loop that `columns` more columns of the band being painted are done; it may
// end the paint at once (a stop was asked for) by throwing.
using ColumnsDone = std::function<void(int columns)>;
// Fills band.rgb (and band.counts when the layout asks for counts) of the band's rows, both
// already sized, calling `columnsDone` as its columns are finished (band.width in all).
using BandPainter = std::function<void(PictureBand& band, const ColumnsDone& columnsDone)>;

// The band loop of RenderBands for any painter: the bands of the layout from the top, painted
// on the calling thread and handed in order to `consume` on a thread of its own, with the
// same `stop`, `progress` (total = bands * width) and `finishing` as RenderBands.
BandOutcome RenderBandsWith(const BandLayout& layout, const BandPainter& paint,
                            const std::function<bool(const PictureBand&)>& consume,
                            const std::function<bool()>& stop = {},
                            const std::function<void(long long done, long long total)>& progress = {},
                            const std::function<void()>& finishing = {});

// Computes the picture band by band from the top, each band as the engine computes a band of
// the whole view (every pixel its own plane point), and hands the bands in order to `consume`
// on a thread of its own while the next band is computed: memory holds at most three bands.
// `consume` returns false to stop everything (a write failed): the result is Refused.
// `stop` is asked after every column; when it says yes the render ends at once: Stopped.
// `progress(done, total)` hears of every column on the calling thread (total = bands * width).
// `finishing`, once every band is computed, is called on the calling thread about ten times a
// second while `consume` still works on the last bands.
// The consuming thread inherits the caller's signal mask. Memory that cannot be had, on either
// thread, ends the render with std::bad_alloc.
BandOutcome RenderBands(const BandedPicture& picture, EscapeEngine& engine,
                        const std::function<bool(const PictureBand&)>& consume,
                        const std::function<bool()>& stop = {},
                        const std::function<void(long long done, long long total)>& progress = {},
                        const std::function<void()>& finishing = {});

}  // namespace vortane
