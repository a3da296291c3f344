// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PictureOutput.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "ArgumentText.h"
#include "BandRender.h"
#include "BmpWriter.h"
#include "HeadlessRender.h"
#include "PngRowEncoder.h"
#include "RequestColours.h"
#include "SupersampledRender.h"

namespace vortane {

namespace {

constexpr int kJuliaImageSize = 200;
// A BMP is handed to its file in pieces of this many bytes.
constexpr std::size_t kBmpPiece = std::size_t{16} << 20;

}  // namespace

PictureResult RenderPictureFiles(const RenderRequest& request, EscapeEngine& engine, const std::string& decimalSeparator,
                                 const std::function<bool()>& stop,
                                 const std::function<void(long long done, long long total)>& progress,
                                 const std::function<void(const WritingProgress&)>& writing)
{
    const PictureDescription description = DescribePicture(request);
    ExplorerState state = StateOf(description);
    PlaneView& view = ViewOf(state, request.plane);
    DeriveView(view);
    const int width = view.Right - view.Left + 1;
    const int height = view.Bottom - view.Top + 1;
    const auto rows = request.rows.value_or(RenderRequest::RowRange{0, height - 1});

    PictureResult result;
    result.readouts = PlaneReadouts(state, request.plane, decimalSeparator);

    // The files in the order WriteOutputFiles took them: image, Julia image, counts, then the
    // colour samples.
    QList<QByteArray> paths;
    int imageIndex = -1;
    int juliaIndex = -1;
    int countsIndex = -1;
    if (!request.imagePath.isEmpty()) {
        imageIndex = static_cast<int>(paths.size());
        paths << EncodeArgument(request.imagePath);
    }
    if (!request.juliaImagePath.isEmpty()) {
        juliaIndex = static_cast<int>(paths.size());
        paths << EncodeArgument(request.juliaImagePath);
    }
    if (!request.countsPath.isEmpty()) {
        countsIndex = static_cast<int>(paths.size());
        paths << EncodeArgument(request.countsPath);
    }
    int dumpIndex = -1;
    if (!request.dumpPath.isEmpty()) {
        dumpIndex = static_cast<int>(paths.size());
        paths << EncodeArgument(request.dumpPath);
    }

    std::optional<BmpFile> bmp;
    if (imageIndex >= 0 && request.imageFormat == PictureFormat::Bmp) {
        bmp.emplace(width, rows.last - rows.first + 1);
        if (bmp->IsNull()) {
            result.kind = PictureResult::Kind::OutOfMemory;
            return result;
        }
    }
    std::optional<PixelPicture> julia;
    if (juliaIndex >= 0) {
        julia.emplace();
        julia->width = kJuliaImageSize;
        julia->height = kJuliaImageSize;
        julia->pixels = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(kJuliaImageSize) * kJuliaImageSize);
    }

    // A FIFO that waits for its reader, or a pipe that takes nothing, is given up as soon as
    // `stop` says so: a signal held meanwhile still ends the program.
    StreamedOutputFiles files(paths, FifoWithoutReader::Wait, stop);
    if (const auto& failure = files.Failure()) {
        result.kind = failure->kind == WriteFailure::Kind::Abandoned ? PictureResult::Kind::Stopped
                                                                     : PictureResult::Kind::WriteFailed;
        result.failure = failure;
        return result;
    }
    std::optional<PngRowEncoder> png;
    if (imageIndex >= 0 && !bmp) {
        // A whole picture carries its command line; a part says which picture it belongs to
        // and which of its rows it holds (the join gives the whole picture its command line).
        std::vector<PngText> texts;
        if (!request.rows) {
            texts.push_back({kCommandKey, PictureCommand(description)});
        } else {
            texts.push_back({kPictureKey, PictureIdentity(description)});
            texts.push_back({kRowsKey, std::to_string(rows.first) + ':' + std::to_string(rows.last)});
        }
        png.emplace(
            width, rows.last - rows.first + 1, texts,
            [&files, imageIndex](const char* data, std::size_t size) { return files.Append(imageIndex, data, size); },
            request.film.PixelsPerMetreOfPng());
    }

    // Rows handed to the files, counted on the consuming thread and read on this one.
    std::atomic<long long> rowsWritten{0};
    const long long rowCount = rows.last - rows.first + 1;
    const long long steps = bmp ? 2 * rowCount : rowCount;
    const QString firstName = !request.imagePath.isEmpty()        ? request.imagePath
                              : !request.juliaImagePath.isEmpty() ? request.juliaImagePath
                              : !request.countsPath.isEmpty()     ? request.countsPath
                                                                  : request.dumpPath;
    const auto report = [&](long long done, bool completing) {
        if (writing) {
            writing(WritingProgress{firstName, done, steps, completing});
        }
    };

    const auto consume = [&](const PictureBand& band) {
        const auto rowBytes = static_cast<std::size_t>(band.width) * 3;
        for (int r = 0; r < band.rows; ++r) {
            const std::uint8_t* rgb = band.rgb.data() + static_cast<std::size_t>(r) * rowBytes;
            const int row = band.firstRow + r;
            if (png) {
                png->WriteRow(rgb);
            }
            if (bmp) {
                bmp->SetRow(row - rows.first, rgb);
            }
            if (julia && row < kJuliaImageSize) {
                for (int x = 0; x < kJuliaImageSize && x < band.width; ++x) {
                    julia->pixels[static_cast<std::size_t>(row) * kJuliaImageSize + static_cast<std::size_t>(x)] =
                        0xFF000000u | (std::uint32_t{rgb[3 * x]} << 16) | (std::uint32_t{rgb[3 * x + 1]} << 8) |
                        std::uint32_t{rgb[3 * x + 2]};
                }
            }
        }
        if (countsIndex >= 0) {
            const QByteArray counts = EncodeCounts(band.counts);  // the band outlives it
            files.Append(countsIndex, counts.constData(), static_cast<std::size_t>(counts.size()));
        }
        if (dumpIndex >= 0) {
            const QByteArray samples = ColourSampleBytes(band.samples);
            files.Append(dumpIndex, samples.constData(), static_cast<std::size_t>(samples.size()));
        }
        rowsWritten += band.rows;
        return !files.Failure() && (!png || png->Ok());
    };

    BandedPicture picture;
    picture.state = &state;
    picture.plane = request.plane;
    picture.channels = request.channels;
    picture.colouring = request.colouring.kind;
    const std::unique_ptr<ColourMap> colourMap = ColourMapOf(request);
    picture.colourMap = colourMap.get();
    picture.firstRow = rows.first;
    picture.lastRow = rows.last;
    picture.withCounts = countsIndex >= 0;
    picture.withSamples = dumpIndex >= 0;
    // A supersampled picture's bands are reduced from its sub-pixels' bands (only the image is
    // written: counts, read-outs and the Julia image are refused with it).
    const auto finishing = [&] { report(rowsWritten.load(), false); };
    const BandOutcome outcome =
        request.film.supersample > 1
            ? RenderSupersampledBands(request, rows.first, rows.last, consume, stop, progress, finishing)
            : RenderBands(picture, engine, consume, stop, progress, finishing);
    if (outcome == BandOutcome::Stopped) {
        result.kind = PictureResult::Kind::Stopped;
        return result;
    }
    if (outcome == BandOutcome::Done) {
        if (png) {
            png->Finish();
        }
        if (bmp) {
            // Written in pieces, so that the writing of a large file can be followed.
            const QByteArray& bytes = bmp->Bytes();
            const auto size = static_cast<std::size_t>(bytes.size());
            for (std::size_t at = 0; at < size && !files.Failure(); at += kBmpPiece) {
                const std::size_t piece = std::min(kBmpPiece, size - at);
                files.Append(imageIndex, bytes.constData() + at, piece);
                report(rowCount + static_cast<long long>(static_cast<double>(at + piece) / size * rowCount), false);
            }
        }
        if (julia) {
            const QByteArray bytes = EncodePlaneImage(*julia, request.juliaImageFormat);  // no view of its own
            files.Append(juliaIndex, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        }
    }
    if (!files.Failure() && png && !png->Ok()) {
        // libpng itself failed (it reports only misuse or exhausted memory).
        result.kind = PictureResult::Kind::WriteFailed;
        result.failure = WriteFailure{WriteFailure::Kind::Write, paths[imageIndex], QStringLiteral("PNG encoding failed")};
        return result;
    }
    if (outcome == BandOutcome::Done) {
        report(steps, true);
    }
    if (auto failure = files.Commit(stop)) {
        if (failure->kind == WriteFailure::Kind::Abandoned) {
            result.kind = PictureResult::Kind::Stopped;
        } else {
            result.kind = PictureResult::Kind::WriteFailed;
            result.failure = failure;
        }
    }
    return result;
}

}  // namespace vortane
