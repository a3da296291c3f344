// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ExploreSamples.h"

#include <QRgb>
#include <algorithm>
#include <thread>

#include "ExplorerState.h"
#include "GradientFile.h"

namespace vortane {

SamplesEngine::SamplesEngine(std::unique_ptr<EscapeEngine> inner, const ColourChoice& choice, SampleStore store,
                             int stride)
    : inner_(std::move(inner)), choice_(choice), store_(std::move(store)), stride_(std::max(1, stride))
{
}

void SamplesEngine::Run(const EscapeJob& job, const ColumnSink& sink)
{
    std::vector<ColourSample>& samples = *store_;
    if (stride_ == 1) {
        samples.assign(static_cast<std::size_t>(job.Columns()) * static_cast<std::size_t>(job.Rows()), ColourSample{});
        inner_->RunWithSamples(job, choice_, samples, sink);
        return;
    }
    const int rows = PreviewRows(job.Rows(), stride_);
    const int columns = (job.Columns() + stride_ - 1) / stride_;
    samples.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), ColourSample{});
    // The sampled engine's column m is row Top + m * stride, top first.
    std::vector<Real> rowY(static_cast<std::size_t>(rows));
    for (int m = 0; m < rows; ++m) {
        rowY[static_cast<std::size_t>(m)] = PlaneY(job.view, job.view.Top + m * stride_);
    }
    const ExtrasKind kind = ExtrasFor(choice_);
    std::vector<OrbitExtras> extras;
    inner_->Run(job, [&](int col, std::span<const std::int32_t> counts) {
        extras.assign(counts.size(), OrbitExtras{});
        ColumnExtras(job.degree, job.plane, PlaneX(job.view, col), std::span<const Real>(rowY).first(counts.size()),
                     job.startX, job.startY, job.cx, job.cy, counts, job.limit, kind, extras);
        ColourSample* out =
            samples.data() + static_cast<std::size_t>((col - job.view.Left) / stride_) * static_cast<std::size_t>(rows);
        for (std::size_t m = 0; m < counts.size(); ++m) {
            out[m] = MakeColourSample(choice_, job.degree, counts[m], job.limit, extras[m], job.view.StepX);
        }
        sink(col, counts);
    });
}

bool SamplesServe(const ColourChoice& made, const ColourChoice& wanted)
{
    const auto rank = [](ExtrasKind kind) {
        switch (kind) {
        case ExtrasKind::None: return 0;
        case ExtrasKind::Final: return 1;
        case ExtrasKind::Derivative: return 2;
        }
        return 0;
    };
    return rank(ExtrasFor(wanted)) <= rank(ExtrasFor(made));
}

void ColourFromSamples(QImage& picture, std::span<const ColourSample> samples, const ColourMap& map,
                       const ExplorePlace& place)
{
    const int width = picture.width();
    const int height = picture.height();
    if (samples.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return;
    }
    // The picture's memory once, here: scanLine detaches (and counts it) on every call, which
    // the threads must not do.
    uchar* const bits = picture.bits();
    const qsizetype bytesPerLine = picture.bytesPerLine();
    // Bands of rows on a few threads: each writes its own rows, and reads the samples only.
    const auto colourRows = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            auto* line = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
            const std::size_t k = static_cast<std::size_t>(height - 1 - y);
            for (int x = 0; x < width; ++x) {
                const Colour colour = map.PixelColour(place.plane, place.limit, place.colors, place.channels,
                                                      samples[static_cast<std::size_t>(x) * height + k]);
                line[x] = qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
            }
        }
    };
    const int bands = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    const int rowsPerBand = (height + bands - 1) / bands;
    std::vector<std::thread> threads;
    for (int band = 1; band < bands; ++band) {
        const int top = band * rowsPerBand;
        if (top < height) {
            threads.emplace_back(colourRows, top, std::min(height, top + rowsPerBand));
        }
    }
    colourRows(0, std::min(height, rowsPerBand));
    for (std::thread& thread : threads) {
        thread.join();
    }
}

Gradient GradientOfChoice(const ColourChoice& choice)
{
    GradientRead read = FindGradient(GradientName(choice));
    if (read.gradient) {
        return std::move(*read.gradient);
    }
    return *BuiltinGradient("sky");
}

}  // namespace vortane
