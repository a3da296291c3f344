// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "NameOnlyArguments.h"

namespace vortane {

NameOnlyArguments::NameOnlyArguments(int argc, const char* const* argv)
    : name_(argc > 0 && argv != nullptr && argv[0] != nullptr ? argv[0] : "")
{
    values_ = {name_.data(), nullptr};
}

}  // namespace vortane
