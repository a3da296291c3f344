// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <stdexcept>

namespace vortane::deep {

// Raised when an escape test cannot be decided by any method within reach: never a guess.
class UndecidableCount : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vortane::deep
