#pragma once

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "CountRecorder.h"
#include "EscapeEngine.h"
#include "ExplorerState.h"
#include "PlaneImageCanvas.h"
#include "RenderOptions.h"

namespace vortane {

// What one plane's draw produced, ready to be written.
struct RenderedPlane {
    PixelPicture planeImage;                // the plane's rectangle as the scan set it (no marker)
    std::optional<PixelPicture> juliaImage; // Z plane with --julia-image: the 200 x 200 Julia image
    CountGrid counts;                 // with --counts only
    QStringList readouts;             // the second texts, in draw order
};

// The explorer state for a request: the defaults, then the plane's view, parameter, limit,
// colour offset and degree from the request. With --size the plane's rectangle keeps its
// top-left corner in the window and takes the requested number of columns and rows, so the
// geometry (steps, pixel to plane point) is the window's own on a larger rectangle.
ExplorerState StateForRequest(const RenderRequest& request);

// The number of pixels the request draws.
std::uint64_t PixelCount(const RenderRequest& request);

// The most memory a request takes at once, in bytes: the picture, the engine's counts, the
// recorded counts and the encoded picture, each growing with the pixels.
std::uint64_t PeakMemory(const RenderRequest& request);

// Whether that much memory can be had now; checked before any work starts.
bool MemoryAvailable(std::uint64_t bytes);

// Draws the requested plane with the window's renderers onto a canvas that keeps only the
// plane's pixels. `progress` (if any) hears of every column the canvas has received.
// Returns nothing when the picture cannot be allocated.
std::optional<RenderedPlane> RenderRequestedPlane(const RenderRequest& request, EscapeEngine& engine,
                                                  const std::string& decimalSeparator,
                                                  const std::function<void(int done, int total)>& progress = {});

// The counts as 32-bit signed little-endian integers in the grid's order. On a little-endian
// machine the bytes are the grid's own storage, not a copy: the grid must outlive them.
QByteArray EncodeCounts(const CountGrid& counts);

// The image file for --image: PNG when the name ends in ".png", BMP otherwise.
QByteArray EncodePlaneImage(const PixelPicture& image, const QString& fileName);

}  // namespace vortane
