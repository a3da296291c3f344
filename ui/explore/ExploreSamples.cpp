// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ExploreSamples.h"

#include <QRgb>
#include <algorithm>
#include <thread>

#include "GradientFile.h"
#include "GradientStrip.h"

namespace vortane {

SamplesEngine::SamplesEngine(std::unique_ptr<EscapeEngine> inner, const ColourChoice& choice, SampleStore store,
                             int stride)
    : inner_(std::move(inner)), choice_(choice), store_(std::move(store)), stride_(std::max(1, stride))
{
}

void SamplesEngine::Run(const EscapeJob& job, const ColumnSink& sink)
{
    // The inner engine writes the samples as RunWithSamples lays them out: a sampled engine
    // those of its own pixels, sample m of sampled column i at i * PreviewRows + m.
    const int columns = (job.Columns() + stride_ - 1) / stride_;
    store_->assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(PreviewRows(job.Rows(), stride_)),
                   ColourSample{});
    inner_->RunWithSamples(job, choice_, *store_, sink);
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
                line[x] = ToQRgb(colour);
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
