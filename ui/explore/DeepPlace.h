// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "Colouring.h"
#include "EscapeEngine.h"
#include "ExploreView.h"

namespace vortane {

// The count the window's engines hand over for a pixel that no method could decide in the
// proved arithmetic: it is painted in kUndecidedColour, never given a guessed count.
inline constexpr std::int32_t kUndecidedCount = -2;
// Magenta: no palette of either plane starts from it at a count of its own.
inline constexpr Colour kUndecidedColour = 0xFF00FF;

// The engine that draws the place at that size: the proved engine on the place's exact view
// where the place is held exactly, else the x87 engines. A stride above 1 computes the coarse
// preview of the same pixels. A proved draw that meets a pixel no method decides hands over
// every column it has not handed over yet with kUndecidedCount, so the picture shows where
// nothing was decided.
std::unique_ptr<EscapeEngine> EngineForPlace(const ExplorePlace& place, int width, int height, int stride);

// Runs `run` (a proved engine's Run on the job, handing its columns to the sink it is given),
// passing its columns on to `sink`; where it raises deep::UndecidableCount, hands over every
// column from the first one not handed over yet to the job's last, stride columns apart, with
// kUndecidedCount for each of the band's rows (stride rows apart).
void RunMarkingUndecided(const EscapeJob& job, int stride, const ColumnSink& sink,
                         const std::function<void(const ColumnSink&)>& run);

// The arithmetic and the magnification the status bar names: "x87, 1.5e5x", "proved, 2.4e38x"
// (the plane's home half-width over the place's, two significant digits).
QString ArithmeticText(const ExplorePlace& place);

// The place whose centre and half-width are the typed texts exactly, each where it was changed
// from the `shown` one and reads as an exact decimal (the settling of the view then keeps them
// below the 80-bit wall and drops them above it). The Julia parameter's texts stay the place's.
ExplorePlace WithTypedDigits(const ExplorePlace& place, const ExploreFields& typed, const ExploreFields& shown);

}  // namespace vortane
