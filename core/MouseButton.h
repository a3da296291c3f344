// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

namespace vortane {

// The buttons a press on the client area can come with, numbered as the handlers expect.
enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

}  // namespace vortane
