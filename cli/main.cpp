#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <memory>

#include "ArgumentText.h"
#include "AtomicOutput.h"
#include "BmpWriter.h"
#include "EscapeEngine.h"
#include "HeadlessRender.h"
#include "RenderOptions.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitCannotWrite = 1;
constexpr int kExitBadInput = 2;

void PrintTo(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

std::unique_ptr<vortane::EscapeEngine> MakeEngine(vortane::EngineChoice choice)
{
    if (choice == vortane::EngineChoice::Reference) {
        return std::make_unique<vortane::ReferenceEngine>();
    }
    return vortane::MakeDefaultEngine();
}

QList<vortane::OutputFile> OutputFiles(const vortane::RenderRequest& request, const vortane::RenderedPlane& plane)
{
    QList<vortane::OutputFile> files;
    if (!request.imagePath.isEmpty()) {
        files.append({vortane::EncodeArgument(request.imagePath),
                      vortane::EncodePlaneImage(plane.planeImage, request.imagePath)});
    }
    if (!request.juliaImagePath.isEmpty() && plane.juliaImage) {
        files.append({vortane::EncodeArgument(request.juliaImagePath), vortane::EncodeBmp24(*plane.juliaImage)});
    }
    if (!request.countsPath.isEmpty()) {
        files.append({vortane::EncodeArgument(request.countsPath), vortane::EncodeCounts(plane.counts)});
    }
    return files;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vortane-render"));

    // The raw arguments, not QCoreApplication::arguments(): those replace bytes that are not
    // UTF-8, so a file name could name a different file.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(vortane::DecodeArgument(QByteArray(argv[i])));
    }
    const auto parsed = vortane::ParseCommandLine(arguments);
    if (parsed.helpRequested) {
        PrintTo(stdout, parsed.text);
        return kExitOk;
    }
    if (!parsed.request) {
        PrintTo(stderr, QStringLiteral("vortane-render: %1\nTry 'vortane-render --help'.\n")
                            .arg(vortane::EscapeForMessage(parsed.text)));
        return kExitBadInput;
    }
    const auto& request = *parsed.request;

    const auto engine = MakeEngine(request.engine);
    const std::string separator = QLocale::system().decimalPoint().toStdString();
    const auto plane = vortane::RenderRequestedPlane(request, *engine, separator);

    if (const auto failure = vortane::WriteOutputFiles(OutputFiles(request, plane))) {
        const QString what = failure->kind == vortane::WriteFailure::Kind::Create ? QStringLiteral("Cannot create file")
                                                                                   : QStringLiteral("Cannot write file");
        PrintTo(stderr, QStringLiteral("vortane-render: %1 %2 (%3)\n").arg(what,
                                                                     vortane::EscapeForMessage(
                                                                         vortane::DecodeArgument(failure->path)),
                                                                     failure->reason));
        return kExitCannotWrite;
    }
    if (request.readouts) {
        PrintTo(stdout, plane.readouts.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }
    return kExitOk;
}
