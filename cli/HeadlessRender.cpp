/*
 * Turns a parsed render request into a drawn plane and into file bytes, without a window.
 * StateForRequest builds the explorer state the window would have. PixelCount and PeakMemory size
 * the job from that same state, so the memory check sees the rectangle the draw will use.
 * RenderRequestedPlane draws through the engine onto a canvas that keeps only the plane's pixels,
 * wrapping the engine as needed in a count recorder and a column progress reporter, and gathers
 * the read-out texts. EncodeCounts and EncodePlaneImage then turn the counts and the picture into
 * file contents.
 */
#include "HeadlessRender.h"

#include <QtEndian>
#include <bit>
#include <cstdlib>

#include "BmpWriter.h"
#include "ColumnProgress.h"
#include "PlaneImageCanvas.h"
#include "PlaneRenderer.h"
#include "PngWriter.h"
#include "Readouts.h"

namespace vortane {

namespace {

// The side of the square Julia canvas that is made at the origin when --julia-image is given.
constexpr int kJuliaImageSize = 200;

// Each field changes only where the request gives it. --half sets both half-extents first, so that
// --half-y can then replace the height's. A size moves only Right and Bottom and keeps the
// top-left corner: with Left L and --size 800x600, Right becomes L + 799.
void ApplyView(PlaneView& view, const RenderRequest& request)
{
    if (request.centre) {
        view.Xc = request.centre->X;
        view.Yc = request.centre->Y;
    }
    if (request.half) {
        view.HalfX = *request.half;
        view.HalfY = *request.half;
    }
    if (request.halfY) {
        view.HalfY = *request.halfY;
    }
    if (request.width && request.height) {
        view.Right = static_cast<std::uint16_t>(view.Left + *request.width - 1);
        view.Bottom = static_cast<std::uint16_t>(view.Top + *request.height - 1);
    }
}

// Bytes per pixel of each buffer that grows with the picture.
constexpr std::uint64_t kPictureBytes = 4;   // 32-bit pixels
constexpr std::uint64_t kEngineBytes = 4;    // the engine's count of every pixel
constexpr std::uint64_t kRecordedBytes = 4;  // --counts: the recorded count of every pixel
constexpr std::uint64_t kEncodedBytes = 4;   // --image: the encoded file, at most 32 bits a pixel

// Keeps only each read-out's Second text, in the order given. It accepts any range whose elements
// carry a std::string Second.
QStringList SecondTexts(const auto& readouts)
{
    QStringList texts;
    for (const auto& readout : readouts) {
        texts << QString::fromStdString(readout.Second);
    }
    return texts;
}

}  // namespace

// The P view is reset for the degree before the request is applied, so an unset centre or half
// takes that degree's home. The Z view keeps the explorer's initial view. The degree and the Julia
// parameter are copied for both planes.
ExplorerState StateForRequest(const RenderRequest& request)
{
    ExplorerState state;
    InitExplorerState(state);
    if (request.plane == PlaneKind::P) {
        ResetPView(state, request.degree);
        ApplyView(state.PView, request);
        state.MNmax = request.limit;
        state.MColors = request.colors.value_or(state.MColors);  // the explorer's default otherwise
    } else {
        ApplyView(state.ZView, request);
        state.JNmax = request.limit;
        state.JColors = request.colors.value_or(state.JColors);
    }
    state.Degree = static_cast<std::uint8_t>(request.degree);
    state.Px = request.param.X;
    state.Py = request.param.Y;
    return state;
}

// Counted from the state rather than from the request, so an unset --size gives the plane's own
// rectangle; --size 800x600 gives 800 * 600 = 480000.
std::uint64_t PixelCount(const RenderRequest& request)
{
    const ExplorerState state = StateForRequest(request);
    const PlaneView& view = request.plane == PlaneKind::P ? state.PView : state.ZView;
    return static_cast<std::uint64_t>(view.Right - view.Left + 1) *
           static_cast<std::uint64_t>(view.Bottom - view.Top + 1);
}

// Every request holds the picture and the engine's counts, 8 bytes a pixel; --counts and --image
// add 4 bytes each. An 800x600 request with both: 480000 * 16 = 7680000 bytes.
std::uint64_t PeakMemory(const RenderRequest& request)
{
    const std::uint64_t pixels = PixelCount(request);
    std::uint64_t perPixel = kPictureBytes + kEngineBytes;
    if (!request.countsPath.isEmpty()) {
        perPixel += kRecordedBytes;
    }
    if (!request.imagePath.isEmpty()) {
        perPixel += kEncodedBytes;
    }
    return pixels * perPixel;
}

bool MemoryAvailable(std::uint64_t bytes)
{
    // Asking for the whole amount at once fails where the address space or the system's
    // commit limit cannot hold it; the block is given back untouched.
    void* block = bytes <= SIZE_MAX ? std::malloc(static_cast<std::size_t>(bytes)) : nullptr;
    // An amount beyond size_t is reported as unavailable without asking for it. Otherwise the
    // answer holds only for this moment.
    std::free(block);
    return block != nullptr;
}

std::optional<RenderedPlane> RenderRequestedPlane(const RenderRequest& request, EscapeEngine& engine,
                                                  const std::string& decimalSeparator,
                                                  const std::function<void(int done, int total)>& progress)
{
    ExplorerState state = StateForRequest(request);
    PlaneImageCanvas window(request.plane == PlaneKind::P ? state.PView : state.ZView);
    if (window.IsNull()) {
        return std::nullopt;
    }
    // Counts are recorded only when they are written, and progress is reported only when
    // someone listens: each layer costs a call per column and nothing per pixel.
    std::optional<CountRecorder> recorder;
    // The draw uses whichever engine is outermost. When both wrappers exist the reporter wraps the
    // recorder, so every count passes the recorder before progress is told. Both wrappers live in
    // optionals of this function and so outlive every use of the pointer.
    EscapeEngine* counting = &engine;
    if (!request.countsPath.isEmpty()) {
        counting = &recorder.emplace(engine);
    }
    std::optional<ColumnProgress> reporter;
    if (progress) {
        counting = &reporter.emplace(*counting, progress);
    }
    RenderedPlane result;

    // The read-outs come in the window's draw order: for P, the view's read-outs and then the
    // degree's; for Z, the parameter's and then the view's.
    if (request.plane == PlaneKind::P) {
        const MandelControls controls{request.degree, request.channels, decimalSeparator};
        DrawMandel(state, window, controls, *counting);
        result.readouts = SecondTexts(MandelReadouts(state.PView, decimalSeparator));
        result.readouts << QString::fromStdString(DegreeReadout(state.Degree, decimalSeparator));
    } else {
        // Without --julia-image the draw gets a null Julia canvas, and juliaImage stays empty.
        std::optional<PlaneImageCanvas> julia;
        if (!request.juliaImagePath.isEmpty()) {
            julia.emplace(0, 0, kJuliaImageSize, kJuliaImageSize);
        }
        const JuliaControls controls{request.channels, decimalSeparator};
        DrawJulia(state, window, julia ? &*julia : nullptr, controls, *counting);
        if (julia) {
            result.juliaImage = julia->TakePicture();
        }
        result.readouts = SecondTexts(ParameterReadouts(state.Px, state.Py, decimalSeparator));
        result.readouts << SecondTexts(JuliaReadouts(state.ZView, decimalSeparator));
    }
    // The pictures are taken only once drawing has ended. Counts exist only when a recorder was
    // made.
    result.planeImage = window.TakePicture();
    if (recorder) {
        result.counts = recorder->TakeCounts();
    }
    return result;
}

// On a little-endian machine the bytes are the vector's own memory, with no copy. Elsewhere each
// value is converted into a new array, 4 bytes a count.
QByteArray EncodeCounts(const CountGrid& counts)
{
    if constexpr (std::endian::native == std::endian::little) {
        return QByteArray::fromRawData(reinterpret_cast<const char*>(counts.Values.data()),
                                       static_cast<qsizetype>(counts.Values.size() * sizeof(std::int32_t)));
    }
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(counts.Values.size() * sizeof(std::int32_t)));
    for (const std::int32_t count : counts.Values) {
        char little[sizeof(std::int32_t)];
        qToLittleEndian(count, little);
        bytes.append(little, sizeof little);
    }
    return bytes;
}

QByteArray EncodePlaneImage(const PixelPicture& image, const QString& fileName)
{
    // The choice is made from the name alone, ignoring case: frame.PNG gives a PNG, while out.bmp
    // and a name with no extension both give a BMP.
    if (!fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        return EncodeBmp24(image.Rows());
    }
    return EncodePng(image.Rows());
}

}  // namespace vortane
