// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

namespace vortane::deep {

// Test-only faults planted in the perturbation's error bound, to show that the tests catch
// them. All off in every real run.
struct DeepFaults {
    // Leave out every rounding term: the steps' floating-point error and the roundings of
    // the sums that form z = Z + delta and the rebased delta.
    bool dropRounding = false;
    // Leave out the reference orbit's enclosure radii and its coefficients' errors.
    bool dropReferenceError = false;
    // Multiply the running bound by this after every step.
    double boundScale = 1.0;
    // On a rebase, go back to the reference's start but keep delta as it was, relative to the
    // reference step it had been taken against.
    bool staleReferenceAfterRebase = false;
    // Multiply the series skip's remainder bound by this at every step (and skip as far as
    // the escape check alone allows).
    double remainderScale = 1.0;

    bool Any() const
    {
        return dropRounding || dropReferenceError || boundScale != 1.0 || staleReferenceAfterRebase ||
               remainderScale != 1.0;
    }
};

}  // namespace vortane::deep
