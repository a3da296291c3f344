// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ExploreAntialias.h"

#include <QCommandLineParser>
#include <QComboBox>
#include <QStringList>
#include <algorithm>
#include <variant>

#include "AntialiasColumns.h"
#include "ExploreSamples.h"
#include "HeadlessRender.h"
#include "PictureWordsReader.h"
#include "RenderOptionNames.h"
#include "RenderRequest.h"
#include "SupersampledRender.h"

namespace vortane {

namespace {

// The request vortane-render reads from the place's command line with --supersample k: the
// picture words read by the renderer's own reader, so that the sub-pixel plane is the one
// the renderer draws.
std::optional<RenderRequest> RequestOf(const ExplorePlace& place, int width, int height, const ColourChoice& choice,
                                       int k)
{
    // A program name comes first because QCommandLineParser::parse treats the first word as the
    // application's name.
    QStringList words{QStringLiteral("vortane-render")};
    for (const std::string& word : PlaceArguments(place, width, height, choice)) {
        words << QString::fromStdString(word);
    }
    words << QStringLiteral("--supersample") << QString::number(k);
    QCommandLineParser parser;
    parser.addOptions(RenderOptionsByName());
    // A line the renderer's options cannot parse yields no request, and Start reports the problem.
    if (!parser.parse(words)) {
        return std::nullopt;
    }
    const auto values = ReadPictureWords(PictureTextsOf(parser));
    // The pass runs the 80-bit engines: a line the renderer draws in the proved arithmetic
    // is not drawn here.
    if (!std::holds_alternative<PictureWordValues>(values) ||
        std::get<PictureWordValues>(values).arithmetic != ArithmeticChoice::X87) {
        return std::nullopt;
    }
    RenderRequest request;
    // Copies the words read into the request's PictureWordValues part; the rest of the request
    // keeps its defaults until set below.
    static_cast<PictureWordValues&>(request) = std::get<PictureWordValues>(values);
    request.film.supersample = k;
    // The gradient as the drawing colours the view with it (the renderer reads the same one
    // from the line).
    if (ColoursBySamples(request.colouring)) {
        request.gradient = GradientOfChoice(request.colouring);
    }
    return request;
}

// Output columns between two repaints while the pass runs.
constexpr int kRepaintColumns = 16;

}  // namespace

int AntialiasChoiceOf(int kept)
{
    // A kept 3 stays 3; 4, 0 or a negative falls back to 1 (off).
    return std::find(std::begin(kAntialiasChoices), std::end(kAntialiasChoices), kept) != std::end(kAntialiasChoices)
               ? kept
               : 1;
}

QComboBox* MakeAntialiasChoice()
{
    auto* choice = new QComboBox;
    choice->setObjectName(QStringLiteral("antialias"));
    choice->setFocusPolicy(Qt::TabFocus);
    choice->setToolTip(QComboBox::tr("Once the picture is complete, draw it again with this many sub-pixels a pixel, "
                                     "as Save Image does"));
    for (const int k : kAntialiasChoices) {
        // Each item's data is its k, so the panel reads the sub-pixel count from the item rather
        // than its text.
        choice->addItem(k == 1 ? QComboBox::tr("Antialias off") : QComboBox::tr("Antialias %1x%1").arg(k), k);
    }
    return choice;
}

ExploreAntialias::ExploreAntialias(QObject* parent)
    : QObject(parent), render_(std::make_unique<BackgroundRender>([this]() -> std::unique_ptr<EscapeEngine> {
          // The factory reads colouring_ each time the worker makes an engine, so colouring_ has
          // to be set before render_->Start.
          return std::make_unique<AntialiasColumnsEngine>(MakeDefaultEngine(), colouring_);
      }))
{
}

ExploreAntialias::~ExploreAntialias() = default;

bool ExploreAntialias::Start(const ExplorePlace& place, const ColourChoice& choice, int k, const QImage& plain)
{
    // Stopping first cancels any running pass and clears complete_, even when this Start then
    // fails.
    Stop();
    problem_.clear();
    if (k < 2 || plain.isNull()) {
        return false;
    }
    const auto request = RequestOf(place, plain.width(), plain.height(), choice, k);
    const std::optional<SubPixelPlane> subPixels =
        request ? std::optional<SubPixelPlane>(SubPixelPlaneOf(*request)) : std::nullopt;
    // The sub-pixel plane must match the plain picture pixel for pixel, or the antialiased columns
    // would not line up with it.
    if (!subPixels || subPixels->width != plain.width() || subPixels->height != plain.height()) {
        problem_ = tr("its line is no picture the 80-bit engines draw");
        return false;
    }
    // Counted in 64 bits: 3840 x 2160 at k = 3 is 74,649,600 sub-pixels, about 299 MB of counts.
    const std::uint64_t subPixelCount = static_cast<std::uint64_t>(plain.width()) * static_cast<std::uint64_t>(plain.height()) *
                                        static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(k);
    if (!MemoryAvailable(subPixelCount * sizeof(std::int32_t))) {
        problem_ = tr("its %1x%1 sub-pixels' counts do not fit in memory").arg(k);
        return false;
    }
    const EscapeJob job = SubPixelJob(*request, *subPixels);
    k_ = k;
    place_ = place;
    choice_ = choice;
    // Set before render_->Start for the engine factory above.
    colouring_ = std::make_shared<const SubPixelColouring>(*request, *subPixels);
    columnsDone_ = 0;
    // Converted to RGB32 so that each column's colour words can be written with setPixel.
    picture_ = plain.convertToFormat(QImage::Format_RGB32);
    id_ = render_->Start(
        job, [this](int u, std::span<const std::int32_t> colours) { TakeColumn(u, colours); },
        [this] {
            id_ = 0;
            // The pass is complete only if every column arrived in order; a shorter run leaves the
            // rest of the plain picture.
            complete_ = columnsDone_ == picture_.width();
            emit PictureChanged();
            emit Finished();
        });
    return true;
}

void ExploreAntialias::Stop()
{
    // Zeroing the id makes Busy false and turns the done callback's id_ reset into a no-op for
    // this pass.
    if (id_ != 0) {
        render_->Cancel(id_);
        id_ = 0;
    }
    complete_ = false;
}

void ExploreAntialias::TakeColumn(int u, std::span<const std::int32_t> colours)
{
    const int height = picture_.height();
    // Only the next column from the left, of the picture's height, is copied; any other is
    // dropped, so columnsDone_ always counts a run of columns starting at 0.
    if (static_cast<int>(colours.size()) != height || u != columnsDone_) {
        return;
    }
    for (int v = 0; v < height; ++v) {
        picture_.setPixel(u, v, static_cast<std::uint32_t>(colours[static_cast<std::size_t>(v)]));
    }
    ++columnsDone_;
    // Repaints every kRepaintColumns columns and on the last one, rather than on every column.
    if (columnsDone_ == picture_.width() || columnsDone_ % kRepaintColumns == 0) {
        emit PictureChanged();
    }
}

}  // namespace vortane
