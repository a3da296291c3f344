// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "DeepFaults.h"
#include "ReferenceOrbit.h"

namespace vortane::deep {

// A complex double with a bound on its distance to the exact value it stands for.
struct BoundedComplex {
    double re = 0;
    double im = 0;
    double error = 0;
};

enum class PixelOutcome { Counted, Undecided, Stopped };

struct PerturbedCount {
    PixelOutcome outcome = PixelOutcome::Counted;
    std::int32_t count = 0;
    std::int64_t steps = 0;
    std::int32_t rebases = 0;
};

// What a traced count reports at each escape test: z_n is taken as Z_m + (dr + i di) with
// |exact delta - (dr + i di)| <= error.
struct PerturbedTraceStep {
    std::int32_t n = 0;
    std::int32_t m = 0;
    double dr = 0;
    double di = 0;
    double error = 0;
};
using PerturbedTrace = std::vector<PerturbedTraceStep>;

// One pixel's count by perturbation against `ref`, from step `first` (0, or the end of a series
// skip) where delta is the pixel's z minus Z_first; the parameter differs by dc, and
//   delta_{k+1} = sum_{j=1..d} a_j(Z_m) delta_k^j + dc
// is taken in doubles with a running bound on |exact delta - double delta|. Each escape test
// is decided only when the interval of |z| that the bound allows lies wholly on one side of 2;
// otherwise the pixel is Undecided and the caller takes a stronger method. Rebases to the
// reference's start when z is nearer to Z_0 than delta is long, or at the reference's end.
PerturbedCount PerturbedEscapeCount(const ReferenceOrbit& ref, int degree, std::int32_t first,
                                    const BoundedComplex& delta, const BoundedComplex& dc, std::int32_t limit,
                                    const std::atomic<bool>* stop, const DeepFaults& faults,
                                    PerturbedTrace* trace = nullptr);

}  // namespace vortane::deep
