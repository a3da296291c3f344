#include "HeadlessRender.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

#include "BmpWriter.h"
#include "ImageCanvas.h"
#include "PlaneRenderer.h"
#include "Readouts.h"
#include "RecordingCanvas.h"

namespace vortane {

namespace {

constexpr int kJuliaImageSize = 200;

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
}

QImage CopyPlane(const RecordingCanvas& window, const PlaneView& view)
{
    QImage image(view.Right - view.Left + 1, view.Bottom - view.Top + 1, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, ToQRgb(window.PixelAt(view.Left + x, view.Top + y).value_or(clWhite)));
        }
    }
    return image;
}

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

RenderedPlane RenderRequestedPlane(const RenderRequest& request, EscapeEngine& engine,
                                   const std::string& decimalSeparator)
{
    ExplorerState state = StateForRequest(request);
    RecordingCanvas window(kWindowWidth, kWindowHeight, false);
    CountRecorder recorder(engine);
    RenderedPlane result;

    if (request.plane == PlaneKind::P) {
        const MandelControls controls{request.degree, request.channels, decimalSeparator};
        DrawMandel(state, window, controls, recorder);
        result.planeImage = CopyPlane(window, state.PView);
        result.readouts = SecondTexts(MandelReadouts(state.PView, decimalSeparator));
        result.readouts << QString::fromStdString(DegreeReadout(state.Degree, decimalSeparator));
    } else {
        ImageCanvas julia(kJuliaImageSize, kJuliaImageSize);
        const JuliaControls controls{request.channels, decimalSeparator};
        DrawJulia(state, window, &julia, controls, recorder);
        result.planeImage = CopyPlane(window, state.ZView);
        result.juliaImage = julia.Image();
        result.readouts = SecondTexts(ParameterReadouts(state.Px, state.Py, decimalSeparator));
        result.readouts << SecondTexts(JuliaReadouts(state.ZView, decimalSeparator));
    }
    result.counts = recorder.Counts();
    return result;
}

QByteArray EncodeCounts(const CountGrid& counts)
{
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(counts.Values.size() * sizeof(std::int32_t)));
    for (const std::int32_t count : counts.Values) {
        char little[sizeof(std::int32_t)];
        qToLittleEndian(count, little);
        bytes.append(little, sizeof little);
    }
    return bytes;
}

QByteArray EncodePlaneImage(const QImage& image, const QString& fileName)
{
    if (!fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        return EncodeBmp24(image);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(image);
    return bytes;
}

}  // namespace vortane
