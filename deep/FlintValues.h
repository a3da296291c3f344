// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

// Owning wrappers of the ball and rational types: each value is initialised on construction
// and cleared on destruction, never copied implicitly.

#include <acb.h>
#include <arb.h>
#include <flint/fmpq.h>
#include <flint/fmpz.h>

#include "DeepDecimal.h"

namespace vortane::deep {

struct Fmpz {
    fmpz_t v;
    Fmpz() { fmpz_init(v); }
    ~Fmpz() { fmpz_clear(v); }
    Fmpz(const Fmpz&) = delete;
    Fmpz& operator=(const Fmpz&) = delete;
};

struct Arf {
    arf_t v;
    Arf() { arf_init(v); }
    ~Arf() { arf_clear(v); }
    Arf(const Arf&) = delete;
    Arf& operator=(const Arf&) = delete;
};

struct Mag {
    mag_t v;
    Mag() { mag_init(v); }
    ~Mag() { mag_clear(v); }
    Mag(const Mag&) = delete;
    Mag& operator=(const Mag&) = delete;
};

struct Fmpq {
    fmpq_t v;
    Fmpq() { fmpq_init(v); }
    Fmpq(const Fmpq& o) { fmpq_init(v); fmpq_set(v, o.v); }
    Fmpq& operator=(const Fmpq& o) { fmpq_set(v, o.v); return *this; }
    ~Fmpq() { fmpq_clear(v); }
};

struct Arb {
    arb_t v;
    Arb() { arb_init(v); }
    ~Arb() { arb_clear(v); }
    Arb(const Arb&) = delete;
    Arb& operator=(const Arb&) = delete;
};

struct Acb {
    acb_t v;
    Acb() { acb_init(v); }
    ~Acb() { acb_clear(v); }
    Acb(const Acb&) = delete;
    Acb& operator=(const Acb&) = delete;
};

// The exact rational value of a decimal.
void SetDecimal(fmpq_t out, const DeepDecimal& value);

// A complex point with exact rational parts.
struct ExactPoint {
    Fmpq x;
    Fmpq y;
};

// Nearest double of a ball's midpoint and a rigorous upper bound of |exact - double| for every
// point of the ball (|re| + |im| parts added for complex values).
struct DoubleWithError {
    double value = 0;
    double error = 0;
};
DoubleWithError ToDouble(const arb_t x);

// An upper bound (as a double, rounded up) of every |x| in a ball.
double UpperBound(const arb_t x);

}  // namespace vortane::deep
