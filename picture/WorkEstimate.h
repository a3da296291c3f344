// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "ExplorerState.h"
#include "RenderRequest.h"

namespace vortane {

// The seconds left of work done in order in units (a picture's rows, a film's views) of
// unequal cost, from the times measured so far and the units' expected costs (`weights`, in
// any one measure: CoarseCost). The time taken is modelled as a time per unit (what every
// unit costs alike: its pixels' colours and writing, a frame's files) plus a time per unit of
// expected cost, both fitted by least squares to every (units done, seconds elapsed) seen so
// far; where the two cannot be told apart yet (inside the first unit, or all units alike),
// the time follows the expected cost alone. The time left is the fitted time of the work left.
class WorkEstimate {
public:
    explicit WorkEstimate(std::span<const double> weights);

    // Takes the seconds elapsed when `unitsDone` units are done (2.5: two units and half of
    // the third) and returns the estimate; nothing while no cost is done yet, nor inside the
    // first of several units or the first twentieth of many.
    std::optional<double> SecondsLeft(double unitsDone, double elapsedSeconds);

private:
    // The expected cost of the first `units` units.
    double CostDone(double units) const;

    std::vector<double> prefix_;  // prefix_[k]: the cost of units 0..k-1
    // Sums of the observations' products: units u, cost done w, seconds e.
    double uu_ = 0, uw_ = 0, ww_ = 0, ue_ = 0, we_ = 0;
};

// The expected cost of drawing a view, from a coarse pre-pass: the view drawn on a grid of
// `columns` x `rows` pixels with the same centre, half-extents and limit, each pixel costing
// the escape steps the engines' cycle-checked loop takes for it (an orbit inside the set ends
// where a cycle or a proof ends it) and a few steps more for its colour and its writing.
// Relative costs only, in escape steps.
double CoarseCost(const ExplorerState& state, PlaneKind plane, int columns, int rows);

// The expected cost of drawing the state's view at its size: CoarseCost on at most 32 x 24
// pixels of it (in x87 steps, whatever arithmetic draws the view); 1 for a view too small for a pre-pass to be worth its time
// (every view of a film has one size, so its views are weighed alike).
double ViewCost(const ExplorerState& state, PlaneKind plane);

// The expected cost of each of the rows firstRow..lastRow of the state's view (picture rows, 0
// its top row), each the cost of the nearest row of a coarse pre-pass over the whole view (at
// most 64 columns and 256 rows). Equal weights where the pre-pass would cost more than about
// a hundredth of the picture itself.
std::vector<double> RowCosts(const ExplorerState& state, PlaneKind plane, int firstRow, int lastRow);

// RowCosts of the rows a still request draws (all, or its --rows or --shard); equal weights for a proved picture, whose cost the x87 pre-pass does not measure.
std::vector<double> RowCostsOf(const RenderRequest& request);

}  // namespace vortane
