// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QByteArray>
#include <memory>
#include <span>

#include "ColourMap.h"
#include "ColourSample.h"
#include "RenderRequest.h"

namespace vortane {

// The colour map of a request's smooth or distance colouring, from its gradient (read when
// the command line was); none for the palette and the log bands, which colour the counts.
std::unique_ptr<ColourMap> ColourMapOf(const RenderRequest& request);

// The --dump-values layout: per pixel 20 bytes, little-endian: the count (int32), the smooth
// value nu (int64, Q32: 2^32 is one count) and the distance estimate in pixels (int64, Q32),
// pixels row by row from the top row, each row from the left, as --counts orders them.
inline constexpr std::size_t kColourSampleBytes = 20;
QByteArray ColourSampleBytes(std::span<const ColourSample> samples);

// The samples of such bytes (a whole number of records), for the dump's readers.
std::vector<ColourSample> ColourSamplesOf(const QByteArray& bytes);

}  // namespace vortane
