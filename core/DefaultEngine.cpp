// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "EscapeEngine.h"
#include "FastEngine.h"

namespace vortane {

std::unique_ptr<EscapeEngine> MakeDefaultEngine()
{
    return std::make_unique<FastEngine>();
}

}  // namespace vortane
