// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "AntialiasColumns.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "SubPixelColours.h"

namespace vortane {

AntialiasColumnsEngine::AntialiasColumnsEngine(std::unique_ptr<EscapeEngine> inner,
                                               std::shared_ptr<const AntialiasColouring> colouring)
    : inner_(std::move(inner)), colouring_(std::move(colouring))
{
}

void AntialiasColumnsEngine::Run(const EscapeJob& job, const ColumnSink& sink)
{
    const int k = colouring_->request.film.supersample;
    const int subRows = job.LastRow() - job.FirstRow() + 1;
    const int height = subRows / k;
    SubPixelColours colours(colouring_->request, colouring_->byCounts, job);
    // The K sub-columns of the picture column being gathered, each top row first.
    std::vector<std::int32_t> pending(static_cast<std::size_t>(k) * static_cast<std::size_t>(subRows));
    std::vector<std::int32_t> finished(static_cast<std::size_t>(height));
    const auto samples = static_cast<std::uint32_t>(k * k);
    inner_->Run(job, [&](int col, std::span<const std::int32_t> counts) {
        const int subColumn = col - job.view.Left;
        if (static_cast<int>(counts.size()) != subRows || subColumn < 0) {
            return;
        }
        // counts[i] is sub-row subRows - 1 - i.
        std::int32_t* gathered = pending.data() + static_cast<std::ptrdiff_t>(subColumn % k) * subRows;
        for (int i = 0; i < subRows; ++i) {
            gathered[subRows - 1 - i] = counts[static_cast<std::size_t>(i)];
        }
        if (subColumn % k != k - 1 || job.Stopped()) {
            return;
        }
        const int firstSubColumn = subColumn - (k - 1);
        for (int v = 0; v < height; ++v) {
            LinearSum sum;
            for (int j = 0; j < k; ++j) {
                const std::int32_t* column = pending.data() + static_cast<std::ptrdiff_t>(j) * subRows + v * k;
                colours.Add(firstSubColumn + j, v * k, std::span<const std::int32_t>(column, static_cast<std::size_t>(k)),
                            sum);
            }
            finished[static_cast<std::size_t>(v)] = static_cast<std::int32_t>(sum.Mean(samples));
        }
        sink(subColumn / k, finished);
    });
}

}  // namespace vortane
