#pragma once

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <optional>
#include <string>

#include "CountRecorder.h"
#include "EscapeEngine.h"
#include "ExplorerState.h"
#include "RenderOptions.h"

namespace vortane {

// What one plane's draw produced, ready to be written.
struct RenderedPlane {
    QImage planeImage;                // the plane's rectangle as the scan set it (no marker)
    std::optional<QImage> juliaImage; // Z plane: the 200 x 200 Julia image
    CountGrid counts;
    QStringList readouts;             // the second texts, in draw order
};

// The explorer state for a request: the defaults, then the plane's view, parameter, limit,
// colour offset and degree from the request.
ExplorerState StateForRequest(const RenderRequest& request);

// Draws the requested plane with the window's renderers onto an in-memory window.
RenderedPlane RenderRequestedPlane(const RenderRequest& request, EscapeEngine& engine,
                                   const std::string& decimalSeparator);

// The counts as 32-bit signed little-endian integers in the grid's order.
QByteArray EncodeCounts(const CountGrid& counts);

// The image file for --image: PNG when the name ends in ".png", BMP otherwise.
QByteArray EncodePlaneImage(const QImage& image, const QString& fileName);

}  // namespace vortane
