// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DeepEngine.h"
#include "DeepView.h"

namespace vortane::deep::test {

// A decimal from a text the test knows to be valid.
DeepDecimal Dec(const std::string& text);

// A square-grid view: halfY = halfX; `fixedX`, `fixedY` are the start value (P plane) or the
// parameter (Z plane).
DeepView MakeView(PlaneKind plane, int degree, const std::string& cx, const std::string& cy,
                  const std::string& half, int width, int height, std::int32_t limit,
                  const std::string& fixedX = "0", const std::string& fixedY = "0");

// Decimal texts of 2^-k, exactly.
std::string PowerOfTwoText(int k);

// Points found at high precision (`digits` decimals), as decimal texts.
struct PointText {
    std::string x;
    std::string y;
};
// The Misiurewicz point of degree d whose z_2 is a repelling fixed point, z_2 = omega c with
// omega = exp(2 pi i / d): c^(d-1) = omega - 1 (for degree 2, c = -2), refined by Newton on
// z_3 - z_2 = 0.
PointText MisiurewiczPoint(int degree, int digits);
// The nucleus of period `period` of degree `degree` nearest to the guess (Newton on z_p(c) = 0).
PointText NucleusByNewton(int degree, int period, double guessX, double guessY, int digits);
// The golden mean (1 + sqrt 5) / 2, the repelling fixed point of z^2 - 1.
std::string GoldenMean(int digits);

// The counts of a run, counts[i * height + j] for column i and row j (from the top).
struct Grid {
    std::vector<std::int32_t> counts;
    DeepStats stats;
};
Grid RunGrid(const DeepView& view, const DeepRunOptions& options = {});
// The counts of the ball path alone, pixel by pixel (BallPixelCount), in the same layout.
std::vector<std::int32_t> OracleGrid(const DeepView& view);

}  // namespace vortane::deep::test
