// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>

#include "ColourChoice.h"
#include "Colouring.h"

namespace vortane {

// The band step of a count: floor(32 * log2(1 + count)), decided exactly by integer
// comparisons with a table of thresholds (the smallest m with m^32 >= 2^k for each step k),
// so that no floating point and no C library's logarithm can move a band boundary: every
// machine gives the same step. Negative counts count as 0; the largest count gives 992.
int LogBandStep(std::int32_t count);

// A colouring that does not flatten at high limits: the palette's colour depends on the count
// alone, not on its share of the limit, through the position p = LogBandStep(count) + offset
// on a cycle of 256: each doubling of the count moves 32 steps along the cycle, so counts of
// 10 and 20 differ as much as counts of 10^5 and 2 * 10^5. The cycle runs a triangle wave in
// each switched-on channel at different phases; points that reached the limit are black.
Colour LogBandColour(std::int32_t count, std::int32_t limit, std::int32_t offset, Channels channels);

// The colour of a count by the count alone: the log bands (LogBandColour) for the log kind,
// the plane's palette (EscapeColour) for any other.
Colour ExploreColour(ColouringKind kind, PlaneKind plane, std::int32_t count, std::int32_t limit,
                     std::int32_t offset, Channels channels);

}  // namespace vortane
