// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "AntialiasColumns.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vortane {

AntialiasColumnsEngine::AntialiasColumnsEngine(std::unique_ptr<EscapeEngine> inner,
                                               std::shared_ptr<const SubPixelColouring> colouring)
    : inner_(std::move(inner)), colouring_(std::move(colouring))
{
}

// Wraps the inner engine's column callback. Each sub-column is stored until the last sub-column of
// its picture column arrives. Then the k by k blocks are coloured and averaged, and one finished
// column goes to the sink.
void AntialiasColumnsEngine::Run(const EscapeJob& job, const ColumnSink& sink)
{
    // This thread's own copy: the replay's scratch is not shared.
    SubPixelColouring colours = *colouring_;
    const int k = colours.K();
    const int subRows = job.LastRow() - job.FirstRow() + 1;
    // Integer division: with k of 3 and 600 sub-rows, the picture is 200 rows tall.
    const int height = subRows / k;
    const ExtrasKind kind = colours.Extras();
    // The K sub-columns of the picture column being gathered, each top row first, with their
    // extras (smooth and distance).
    const std::size_t gathered = static_cast<std::size_t>(k) * static_cast<std::size_t>(subRows);
    std::vector<std::int32_t> pending(gathered);
    std::vector<OrbitExtras> pendingExtras(kind == ExtrasKind::None ? 0 : gathered);
    std::vector<std::int32_t> finished(static_cast<std::size_t>(height));
    const auto take = [&](int col, std::span<const std::int32_t> counts, std::span<const OrbitExtras> extras) {
        const int subColumn = col - job.view.Left;
        if (static_cast<int>(counts.size()) != subRows || subColumn < 0) {
            return;
        }
        // counts[i] is sub-row subRows - 1 - i.
        const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(subColumn % k) * subRows;
        // The copy flips the order. With 4 sub-rows, counts[0] lands in slot first + 3, so each
        // sub-column's slots read top row first.
        for (int i = 0; i < subRows; ++i) {
            pending[static_cast<std::size_t>(first + subRows - 1 - i)] = counts[static_cast<std::size_t>(i)];
            if (!extras.empty()) {
                pendingExtras[static_cast<std::size_t>(first + subRows - 1 - i)] = extras[static_cast<std::size_t>(i)];
            }
        }
        // Only the last sub-column of a group finishes it. With k of 2, sub-column 5 (5 % 2 is 1)
        // completes picture column 2, while sub-column 4 is only stored. A stopped job still
        // stores but sends nothing.
        if (subColumn % k != k - 1 || job.Stopped()) {
            return;
        }
        for (int v = 0; v < height; ++v) {
            LinearSum sum;
            for (int j = 0; j < k; ++j) {
                // Sub-column j's block for picture row v starts at sub-row v*k. With k of 2 and
                // 600 sub-rows, row 3 of sub-column 1 reads slots 606 and 607.
                const std::size_t at = static_cast<std::size_t>(j) * static_cast<std::size_t>(subRows) +
                                       static_cast<std::size_t>(v * k);
                const std::span<const std::int32_t> column(pending.data() + at, static_cast<std::size_t>(k));
                if (extras.empty()) {
                    // The first argument is the sub-column's index within the view, counted from
                    // the group's first, so the colouring gets each sub-pixel's own column and
                    // row.
                    colours.Add(subColumn - (k - 1) + j, v * k, column, sum);
                } else {
                    colours.Add(column, std::span<const OrbitExtras>(pendingExtras.data() + at, static_cast<std::size_t>(k)),
                                sum);
                }
            }
            finished[static_cast<std::size_t>(v)] = static_cast<std::int32_t>(colours.Pixel(sum));
        }
        sink(subColumn / k, finished);
    };
    if (kind == ExtrasKind::None) {
        inner_->Run(job, [&](int col, std::span<const std::int32_t> counts) { take(col, counts, {}); });
    } else {
        // The engine replays the final orbit values where it counts, on all its workers.
        inner_->RunWithExtras(job, kind, take);
    }
}

}  // namespace vortane
