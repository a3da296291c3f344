// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ExploreAntialias.h"

#include <QCommandLineParser>
#include <QComboBox>
#include <QStringList>
#include <algorithm>
#include <variant>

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
std::optional<RenderRequest> RequestOf(const ExplorePlace& place, int width, int height, ExploreColouring colouring,
                                       int k)
{
    QStringList words{QStringLiteral("vortane-render")};
    for (const std::string& word : PlaceArguments(place, width, height, colouring)) {
        words << QString::fromStdString(word);
    }
    words << QStringLiteral("--supersample") << QString::number(k);
    QCommandLineParser parser;
    parser.addOptions(RenderOptionsByName());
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
    static_cast<PictureWordValues&>(request) = std::get<PictureWordValues>(values);
    request.film.supersample = k;
    return request;
}

// Output columns between two repaints while the pass runs.
constexpr int kRepaintColumns = 16;

}  // namespace

int AntialiasChoiceOf(int kept)
{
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
        choice->addItem(k == 1 ? QComboBox::tr("Antialias off") : QComboBox::tr("Antialias %1x%1").arg(k), k);
    }
    return choice;
}

ExploreAntialias::ExploreAntialias(QObject* parent)
    : QObject(parent), render_(std::make_unique<BackgroundRender>([] { return MakeDefaultEngine(); }))
{
}

ExploreAntialias::~ExploreAntialias() = default;

bool ExploreAntialias::Start(const ExplorePlace& place, ExploreColouring colouring, int k, const QImage& plain)
{
    Stop();
    problem_.clear();
    if (k < 2 || plain.isNull()) {
        return false;
    }
    const auto request = RequestOf(place, plain.width(), plain.height(), colouring, k);
    const std::optional<SubPixelPlane> subPixels =
        request ? std::optional<SubPixelPlane>(SubPixelPlaneOf(*request)) : std::nullopt;
    if (!subPixels || subPixels->width != plain.width() || subPixels->height != plain.height()) {
        problem_ = tr("its line is no picture the 80-bit engines draw");
        return false;
    }
    const std::uint64_t subPixelCount = static_cast<std::uint64_t>(plain.width()) * static_cast<std::uint64_t>(plain.height()) *
                                        static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(k);
    if (!MemoryAvailable(subPixelCount * sizeof(std::int32_t))) {
        problem_ = tr("its %1x%1 sub-pixels' counts do not fit in memory").arg(k);
        return false;
    }
    const EscapeJob job = SubPixelJob(*request, *subPixels);
    k_ = k;
    place_ = place;
    colouring_ = colouring;
    colours_ = SubPixelColouringOf(*request, *subPixels);
    firstSubColumn_ = job.view.Left;
    columnsDone_ = 0;
    pending_.assign(static_cast<std::size_t>(k) * static_cast<std::size_t>(plain.height() * k), 0);
    pendingColumns_ = 0;
    picture_ = plain.convertToFormat(QImage::Format_RGB32);
    id_ = render_->Start(
        job, [this](int col, std::span<const std::int32_t> counts) { TakeSubColumn(col, counts); },
        [this] {
            id_ = 0;
            complete_ = columnsDone_ == picture_.width();
            emit PictureChanged();
            emit Finished();
        });
    return true;
}

void ExploreAntialias::Stop()
{
    if (id_ != 0) {
        render_->Cancel(id_);
        id_ = 0;
    }
    complete_ = false;
}

void ExploreAntialias::TakeSubColumn(int col, std::span<const std::int32_t> counts)
{
    // The engine hands the sub-columns over from the left: sub-column u*K + j is the j-th of
    // output column u. counts[i] is the sub-row (height * K - 1 - i).
    const int height = picture_.height();
    const int subRows = height * k_;
    const int u = (col - firstSubColumn_) / k_;
    if (static_cast<int>(counts.size()) != subRows || u != columnsDone_) {
        return;
    }
    std::copy(counts.begin(), counts.end(), pending_.begin() + static_cast<std::ptrdiff_t>(pendingColumns_) * subRows);
    if (++pendingColumns_ < k_) {
        return;
    }
    pendingColumns_ = 0;
    const auto samples = static_cast<std::uint32_t>(k_ * k_);
    for (int v = 0; v < height; ++v) {
        LinearSum sum;
        for (int j = 0; j < k_; ++j) {
            const std::int32_t* column = pending_.data() + static_cast<std::ptrdiff_t>(j) * subRows;
            for (int sy = v * k_; sy < v * k_ + k_; ++sy) {
                sum.Add(colours_.Of(column[subRows - 1 - sy]));
            }
        }
        picture_.setPixel(u, v, sum.Mean(samples));
    }
    ++columnsDone_;
    if (columnsDone_ == picture_.width() || columnsDone_ % kRepaintColumns == 0) {
        emit PictureChanged();
    }
}

}  // namespace vortane
