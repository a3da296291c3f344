// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <functional>

#include "EscapeEngine.h"

namespace vortane {

// An engine that hands every job to another engine and reports, after each column the
// canvas has received, how many of the job's columns are done. Extras and colour samples are
// asked of the other engine as they are asked of this one.
class ColumnProgress final : public EscapeEngine {
public:
    using Report = std::function<void(int done, int total)>;

    ColumnProgress(EscapeEngine& inner, Report report) : inner_(inner), report_(std::move(report)) {}

    void Run(const EscapeJob& job, const ColumnSink& sink) override
    {
        const int total = job.Columns();
        int done = 0;
        inner_.Run(job, [&](int col, std::span<const std::int32_t> counts) {
            sink(col, counts);
            report_(++done, total);
        });
    }

    void RunWithExtras(const EscapeJob& job, ExtrasKind kind, const ExtrasSink& sink) override
    {
        const int total = job.Columns();
        int done = 0;
        inner_.RunWithExtras(job, kind,
                             [&](int col, std::span<const std::int32_t> counts, std::span<const OrbitExtras> extras) {
                                 sink(col, counts, extras);
                                 report_(++done, total);
                             });
    }

    void RunWithSamples(const EscapeJob& job, const ColourChoice& choice, std::span<ColourSample> samples,
                        const ColumnSink& sink) override
    {
        const int total = job.Columns();
        int done = 0;
        inner_.RunWithSamples(job, choice, samples, [&](int col, std::span<const std::int32_t> counts) {
            sink(col, counts);
            report_(++done, total);
        });
    }

private:
    EscapeEngine& inner_;
    Report report_;
};

}  // namespace vortane
