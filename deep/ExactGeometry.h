// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include "DeepView.h"
#include "FlintValues.h"

namespace vortane::deep {

// A view's pixel grid in exact rationals: the plane point of every pixel, the fixed value of
// the orbit (the start value on the P plane, the parameter on the Z plane), and a reference
// pixel near the centre whose offsets to the other pixels are exact multiples of the steps.
class ExactGeometry {
public:
    explicit ExactGeometry(const DeepView& view);

    // Pixel (i, j), column i from the left, row j from the top.
    void Pixel(int i, int j, ExactPoint& out) const;
    // Pixel (i, j) minus the reference pixel, exactly.
    void Offset(int i, int j, ExactPoint& out) const;
    // The start value and the parameter of pixel (i, j)'s orbit.
    void Orbit(int i, int j, ExactPoint& z0, ExactPoint& c) const;

    int RefColumn() const { return refI_; }
    int RefRow() const { return refJ_; }
    const ExactPoint& Fixed() const { return fixed_; }
    // The column and row steps as doubles with bounds on their errors: an offset's parts are
    // small integers times these.
    double StepX() const { return stepXd_; }
    double StepY() const { return stepYd_; }
    double StepXError() const { return stepXe_; }
    double StepYError() const { return stepYe_; }
    // The exact column step.
    const Fmpq& ExactStepX() const { return stepX_; }
    // floor(log2) of the smaller pixel step (a negative number for steps below 1).
    long StepLog2() const { return stepLog2_; }
    // The bits a ball needs to tell the pixels apart, with 64 bits to spare.
    long PixelBits() const;

private:
    PlaneKind plane_;
    int height_;
    Fmpq left_;    // centreX - halfX
    Fmpq bottom_;  // centreY - halfY
    Fmpq stepX_;
    Fmpq stepY_;
    ExactPoint fixed_;
    int refI_;
    int refJ_;
    long stepLog2_;
    double stepXd_ = 0;
    double stepYd_ = 0;
    double stepXe_ = 0;
    double stepYe_ = 0;
};

}  // namespace vortane::deep
