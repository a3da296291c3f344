// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "HeadlessRender.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstdlib>

#include "BandRender.h"
#include "BmpWriter.h"
#include "ColumnProgress.h"
#include "PlaneImageCanvas.h"
#include "PlaneRenderer.h"
#include "PngWriter.h"
#include "Readouts.h"
#include "RequestColours.h"
#include "SampleRecorder.h"
#include "PictureDescription.h"
#include "SupersampledRender.h"
#include "ViewGeometry.h"

namespace vortane {

namespace {

constexpr int kJuliaImageSize = 200;

// Bytes per pixel of each buffer that grows with a band.
constexpr std::uint64_t kEngineBytes = 4;  // the engine's count of every pixel of the band computed
constexpr std::uint64_t kRgbBytes = 3;     // a band's colours
constexpr std::uint64_t kCountBytes = 4;   // --counts: a band's counts
// Smooth and distance: every pixel's colour sample as the engine writes it, and its extras
// (two extended complex values and a step count) while they are made.
constexpr std::uint64_t kSampleBytes = sizeof(ColourSample) + sizeof(OrbitExtras);
constexpr std::uint64_t kBandsHeld = 3;    // one being painted, one waiting, one being written
// Bytes per pixel of a picture held whole (a film's frame, a supersampled still).
constexpr std::uint64_t kWholePictureBytes = 4;  // 32-bit pixels
constexpr std::uint64_t kWholeEncodedBytes = 4;  // the encoded file, at most 32 bits a pixel
// Bytes per column: the engine's x of every column, its completion flag and the PNG encoder's
// rows (libpng keeps the row and the one above it, filtered and unfiltered).
constexpr std::uint64_t kColumnBytes = 16 + 1 + 5 * 3;
// libpng, zlib's window and hash tables, the Julia image and what else does not grow with
// the picture.
constexpr std::uint64_t kFixedBytes = std::uint64_t{4} << 20;

QStringList SecondTexts(const auto& readouts)
{
    QStringList texts;
    for (const auto& readout : readouts) {
        texts << QString::fromStdString(readout.Second);
    }
    return texts;
}

}  // namespace

ExplorerState StateForRequest(const RenderRequest& request)
{
    return StateOf(DescribePicture(request));
}

std::uint64_t PixelCount(const RenderRequest& request)
{
    const ExplorerState state = StateForRequest(request);
    const PlaneView& view = ViewOf(state, request.plane);
    return static_cast<std::uint64_t>(view.Right - view.Left + 1) *
           static_cast<std::uint64_t>(view.Bottom - view.Top + 1);
}

std::uint64_t PeakMemory(const RenderRequest& request)
{
    if (request.film.frames > 0) {
        // Film frames are held whole: the picture, the engine's counts (of a frame; a
        // supersampled frame's bands are counted by the caller), the recorded counts and the
        // encoded file.
        std::uint64_t perPixel = kWholePictureBytes + kEngineBytes;
        if (ColoursBySamples(request.colouring) && request.film.supersample == 1) {
            perPixel += kSampleBytes;
        }
        if (!request.countsPath.isEmpty()) {
            perPixel += kCountBytes;
        }
        if (!request.imagePath.isEmpty()) {
            perPixel += kWholeEncodedBytes;
        }
        return PixelCount(request) * perPixel;
    }
    const ExplorerState state = StateForRequest(request);
    const PlaneView& view = ViewOf(state, request.plane);
    const auto width = static_cast<std::uint64_t>(view.Right - view.Left + 1);
    const auto height = static_cast<std::uint64_t>(view.Bottom - view.Top + 1);
    const auto rows = request.rows ? static_cast<std::uint64_t>(request.rows->last - request.rows->first + 1) : height;
    // A supersampled still's bands are reduced from its sub-pixels (counted by the caller,
    // SupersampleBandBytes) into a band of 32-bit pixels, then into the band's colours.
    const bool supersampled = request.film.supersample > 1;
    const int bandRows = supersampled ? SupersampleBandRows(request.film.supersample) : BandRows(static_cast<int>(width));
    const std::uint64_t bandPixels = width * std::min<std::uint64_t>(rows, static_cast<std::uint64_t>(bandRows));
    const std::uint64_t bandBytes = kRgbBytes + (request.countsPath.isEmpty() ? 0 : kCountBytes) +
                                    (request.dumpPath.isEmpty() ? 0 : sizeof(ColourSample));
    const std::uint64_t engineBytes =
        supersampled ? kWholePictureBytes : kEngineBytes + (ColoursBySamples(request.colouring) ? kSampleBytes : 0);
    std::uint64_t bytes = bandPixels * (engineBytes + kBandsHeld * bandBytes) + width * kColumnBytes + kFixedBytes;
    if (!request.imagePath.isEmpty() && request.imageFormat == PictureFormat::Bmp) {
        bytes += BmpFileSize(static_cast<int>(width), static_cast<int>(rows));
    }
    return bytes;
}

PictureDescription DescribePicture(const RenderRequest& request)
{
    // What the request leaves out is the plane's home: its view for the degree, its own size
    // in the window and the explorer's colour offset.
    ExplorerState home;
    InitExplorerState(home);
    const bool p = request.plane == PlaneKind::P;
    if (p) {
        ResetPView(home, request.degree);
    }
    const PlaneView& view = ViewOf(home, request.plane);
    PictureDescription picture;
    picture.plane = request.plane;
    picture.degree = request.degree;
    picture.xc = request.centre ? request.centre->X : view.Xc;
    picture.yc = request.centre ? request.centre->Y : view.Yc;
    picture.halfX = request.half.value_or(view.HalfX);
    picture.halfY = request.halfY ? *request.halfY : request.half ? *request.half : view.HalfY;
    const bool sized = request.width && request.height;
    picture.width = sized ? *request.width : view.Right - view.Left + 1;
    picture.height = sized ? *request.height : view.Bottom - view.Top + 1;
    picture.px = request.param.X;
    picture.py = request.param.Y;
    picture.limit = request.limit;
    picture.colors = request.colors.value_or(p ? home.MColors : home.JColors);
    picture.channels = request.channels;
    picture.colouring = request.colouring;
    picture.supersample = request.film.supersample;
    picture.arithmetic = request.arithmetic;
    if (request.arithmetic == Arithmetic::Proved) {
        picture.exact = request.exact;
    }
    return picture;
}

std::string PictureIdentity(const PictureDescription& picture)
{
    using enum PictureWord;
    const std::string supersample = PictureWordsText(picture, {{Supersample}});
    return PictureWordsText(picture, {{Plane}, {Degree}, {Centre}, {Half}, {HalfY}, {Size}, {Param}, {Limit}, {Colors},
                                      {Channels}, {Colouring}, {Arithmetic}}) +
           (supersample.empty() ? "" : ' ' + supersample);
}

std::string PictureCommand(const PictureDescription& picture)
{
    return "vortane-render " + PictureIdentity(picture);
}

bool MemoryAvailable(std::uint64_t bytes)
{
    // Asking for the whole amount at once fails where the address space or the system's
    // commit limit cannot hold it; the block is given back untouched.
    void* block = bytes <= SIZE_MAX ? std::malloc(static_cast<std::size_t>(bytes)) : nullptr;
    std::free(block);
    return block != nullptr;
}

std::optional<RenderedPlane> RenderRequestedPlane(const RenderRequest& request, EscapeEngine& engine,
                                                  const std::string& decimalSeparator,
                                                  const std::function<void(int done, int total)>& progress)
{
    return RenderRequestedPlane(request, StateForRequest(request), engine, decimalSeparator, progress);
}

ExplorerState WithHalfExtents(ExplorerState state, PlaneKind plane, Real half, Real halfY)
{
    PlaneView& view = ViewOf(state, plane);
    view.HalfX = half;
    view.HalfY = halfY;
    return state;
}

std::optional<RenderedPlane> RenderRequestedPlane(const RenderRequest& request, ExplorerState state, EscapeEngine& engine,
                                                  const std::string& decimalSeparator,
                                                  const std::function<void(int done, int total)>& progress)
{
    PlaneImageCanvas window(ViewOf(state, request.plane));
    if (window.IsNull()) {
        return std::nullopt;
    }
    // Counts are recorded only when they are written, and progress is reported only when
    // someone listens: each layer costs a call per column and nothing per pixel.
    std::optional<CountRecorder> recorder;
    EscapeEngine* counting = &engine;
    const bool logBands = request.colouring.kind == ColouringKind::Log;
    if (!request.countsPath.isEmpty() || logBands) {
        counting = &recorder.emplace(engine);
    }
    // Smooth and distance: the scan's counts come with every pixel's colour sample, and the
    // picture is coloured from those afterwards.
    const std::unique_ptr<ColourMap> colourMap = ColourMapOf(request);
    std::optional<SampleRecorder> sampler;
    if (colourMap) {
        counting = &sampler.emplace(*counting, request.colouring);
    }
    std::optional<ColumnProgress> reporter;
    if (progress) {
        counting = &reporter.emplace(*counting, progress);
    }
    RenderedPlane result;

    if (request.plane == PlaneKind::P) {
        const MandelControls controls{request.degree, request.channels, decimalSeparator};
        DrawMandel(state, window, controls, *counting);
    } else {
        std::optional<PlaneImageCanvas> julia;
        if (!request.juliaImagePath.isEmpty()) {
            julia.emplace(0, 0, kJuliaImageSize, kJuliaImageSize);
        }
        const JuliaControls controls{request.channels, decimalSeparator};
        DrawJulia(state, window, julia ? &*julia : nullptr, controls, *counting);
        if (julia) {
            result.juliaImage = julia->TakePicture();
        }
    }
    result.readouts = PlaneReadouts(state, request.plane, decimalSeparator);
    result.planeImage = window.TakePicture();
    if (logBands || colourMap) {
        // The scan paints the palette; the log bands are a pure function of the same counts,
        // the smooth and distance colours of the same counts' samples.
        const PlaneView& view = ViewOf(state, request.plane);
        const bool p = request.plane == PlaneKind::P;
        const std::int32_t limit = p ? state.MNmax : state.JNmax;
        const std::int32_t offset = p ? state.MColors : state.JColors;
        PixelPicture& picture = result.planeImage;
        for (int v = 0; v < picture.height; ++v) {
            for (int u = 0; u < picture.width; ++u) {
                const int col = view.Left + u;
                const int row = view.Top + v;
                const Colour colour = colourMap ? colourMap->SampleColour(sampler->At(col, row), limit)
                                                : LogBandColour(recorder->Counts().At(col, row), limit, offset,
                                                                request.channels);
                picture.pixels[static_cast<std::size_t>(v) * static_cast<std::size_t>(picture.width) +
                               static_cast<std::size_t>(u)] = 0xFF000000u | (std::uint32_t{RedOf(colour)} << 16) |
                                                              (std::uint32_t{GreenOf(colour)} << 8) |
                                                              std::uint32_t{BlueOf(colour)};
            }
        }
    }
    if (recorder && !request.countsPath.isEmpty()) {
        result.counts = recorder->TakeCounts();
    }
    return result;
}

QByteArray EncodeCounts(std::span<const std::int32_t> counts)
{
    if constexpr (std::endian::native == std::endian::little) {
        return QByteArray::fromRawData(reinterpret_cast<const char*>(counts.data()),
                                       static_cast<qsizetype>(counts.size() * sizeof(std::int32_t)));
    }
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(counts.size() * sizeof(std::int32_t)));
    for (const std::int32_t count : counts) {
        char little[sizeof(std::int32_t)];
        qToLittleEndian(count, little);
        bytes.append(little, sizeof little);
    }
    return bytes;
}

QStringList PlaneReadouts(const ExplorerState& state, PlaneKind plane, const std::string& decimalSeparator)
{
    if (plane == PlaneKind::P) {
        return SecondTexts(MandelReadouts(state.PView, decimalSeparator))
               << QString::fromStdString(DegreeReadout(state.Degree, decimalSeparator));
    }
    return SecondTexts(ParameterReadouts(state.Px, state.Py, decimalSeparator))
           << SecondTexts(JuliaReadouts(state.ZView, decimalSeparator));
}

QByteArray EncodePlaneImage(const PixelPicture& image, PictureFormat format, const std::string& command,
                            std::uint32_t pixelsPerMetre)
{
    if (format == PictureFormat::Bmp) {
        return EncodeBmp24(image.Rows());
    }
    if (command.empty()) {
        return EncodePng(image.Rows(), {}, pixelsPerMetre);
    }
    return EncodePng(image.Rows(), {PngText{kCommandKey, command}}, pixelsPerMetre);
}

}  // namespace vortane
