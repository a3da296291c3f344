// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>

#include "EscapeEngine.h"

namespace vortane {

// The counts of a band of rows of a job's derived view, every column: rows Top + firstRow
// to Top + firstRow + rowCount - 1 (counted down from the top row). Each pixel's plane point
// is PixelToPlane of the whole view, so the band's counts are exactly those a run of the
// whole job gives for the same pixels, while only the band is held in memory.
// out[c * rowCount + j] receives the count of column Left + c, row Top + firstRow + j.
// `reference`: one pixel at a time with the plain escape loop on the calling thread;
// otherwise the columns are spread over all cores with the cycle-checked kernel (the same
// counts).
void EscapeRowBand(const EscapeJob& job, int firstRow, int rowCount, bool reference, std::int32_t* out);

}  // namespace vortane
