// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "CountRecorder.h"
#include "PngWriter.h"
#include "EscapeEngine.h"
#include "ExplorerState.h"
#include "PictureCommandText.h"
#include "PictureDescription.h"
#include "PlaneImageCanvas.h"
#include "RenderRequest.h"

namespace vortane {

// What one plane's draw produced, ready to be written.
struct RenderedPlane {
    PixelPicture planeImage;                // the plane's rectangle as the scan set it (no marker)
    std::optional<PixelPicture> juliaImage; // Z plane with --julia-image: the 200 x 200 Julia image
    CountGrid counts;                 // with --counts only
    QStringList readouts;             // the second texts, in draw order
};

// The view of a plane in a state.
inline const PlaneView& ViewOf(const ExplorerState& state, PlaneKind plane)
{
    return plane == PlaneKind::P ? state.PView : state.ZView;
}
inline PlaneView& ViewOf(ExplorerState& state, PlaneKind plane)
{
    return plane == PlaneKind::P ? state.PView : state.ZView;
}

// The explorer state for a request: the state of its picture (StateOf of DescribePicture).
ExplorerState StateForRequest(const RenderRequest& request);

// The number of pixels the request draws.
std::uint64_t PixelCount(const RenderRequest& request);

// The most memory a request takes at once, in bytes: the picture is computed and written in
// bands of rows, so this grows with the width and the band's height (three bands held at
// once, with the engine's counts of one), not with the height; a BMP file, assembled whole,
// adds its size.
std::uint64_t PeakMemory(const RenderRequest& request);

// The picture the request draws, whole (without --rows or --shard): the request's view,
// size, parameter, limit and colouring, and the plane's home (its view for the degree, its own
// size in the window, the explorer's colour offset) for what the request leaves out.
PictureDescription DescribePicture(const RenderRequest& request);

// The options that decide every pixel of a whole picture, with the exact decimals of every
// value ("--plane p --degree 2 --centre=-0.75,0 --half=1.5 ...", with --supersample when it is
// used): two parts with the same identity are parts of one picture.
std::string PictureIdentity(const PictureDescription& picture);

// The vortane-render command line that draws the whole picture again, pixel for pixel:
// "vortane-render " and the picture's identity. It names
// no output, engine or part: --view-from takes a view from it.
std::string PictureCommand(const PictureDescription& picture);

// Whether that much memory can be had now; checked before any work starts.
bool MemoryAvailable(std::uint64_t bytes);

// Draws the requested plane with the window's renderers onto a canvas that keeps only the
// plane's pixels. `progress` (if any) hears of every column the canvas has received.
// Returns nothing when the picture cannot be allocated.
std::optional<RenderedPlane> RenderRequestedPlane(const RenderRequest& request, EscapeEngine& engine,
                                                  const std::string& decimalSeparator,
                                                  const std::function<void(int done, int total)>& progress = {});
// The same from the state for the request (StateForRequest), where the caller has it already:
// a film's frames differ only in their half-extents (WithHalfExtents).
std::optional<RenderedPlane> RenderRequestedPlane(const RenderRequest& request, ExplorerState state, EscapeEngine& engine,
                                                  const std::string& decimalSeparator,
                                                  const std::function<void(int done, int total)>& progress = {});

// The state with the plane's half-width and half-height replaced: the state of a film's frame,
// as StateForRequest gives it for the frame's still.
ExplorerState WithHalfExtents(ExplorerState state, PlaneKind plane, Real half, Real halfY);

// Counts as 32-bit signed little-endian integers in their order. On a little-endian machine
// the bytes are the counts' own storage, not a copy: the counts must outlive them.
QByteArray EncodeCounts(std::span<const std::int32_t> counts);
inline QByteArray EncodeCounts(const CountGrid& counts)
{
    return EncodeCounts(std::span<const std::int32_t>(counts.Values));
}

// The plane's read-outs (their second texts) as the window writes them, in draw order.
QStringList PlaneReadouts(const ExplorerState& state, PlaneKind plane, const std::string& decimalSeparator);

// A picture's file in the given format; a PNG carries `command` (PictureCommand), if any.
QByteArray EncodePlaneImage(const PixelPicture& image, PictureFormat format, const std::string& command = {},
                            std::uint32_t pixelsPerMetre = kDefaultPixelsPerMetre);

}  // namespace vortane
