// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <atomic>
#include <cstdint>

#include "DeepErrors.h"
#include "DeepView.h"
#include "FlintValues.h"

namespace vortane::deep {

// The highest precision (bits) the ball path raises to before it decides a test exactly.
inline constexpr long kMaxBallBits = 32768;

// The count of one orbit by ball arithmetic alone: z_{k+1} = z_k^degree + c from the exact z0
// and c, every test |z_n|^2 >= 4 decided by a ball that lies wholly on one side of 4. A test a
// ball cannot decide restarts the orbit with twice the bits, up to kMaxBallBits; past that
// the test is decided with exact rationals when their size allows, and the orbit goes on from
// the exact value. Returns the count, or -1 when `stop` was seen set; throws UndecidableCount
// when neither can decide. `steps`, when given, is increased by the ball steps taken.
std::int32_t BallEscapeCount(int degree, const ExactPoint& z0, const ExactPoint& c, std::int32_t limit,
                             long startBits, const std::atomic<bool>* stop = nullptr,
                             std::int64_t* steps = nullptr);

// The proved count of pixel (i, j) of a view (column from the left, row from the top) by
// ball arithmetic alone: the independent check of every faster path.
std::int32_t BallPixelCount(const DeepView& view, int i, int j);

}  // namespace vortane::deep
