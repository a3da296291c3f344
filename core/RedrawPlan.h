// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

namespace vortane {

// Which planes a handler must draw once it has changed the state. When both are set the
// P plane is drawn first: its draw copies the degree control's value into Degree, which
// the Z plane's draw then uses.
struct RedrawPlan {
    bool Mandel = false;
    bool Julia = false;

    friend bool operator==(const RedrawPlan&, const RedrawPlan&) = default;
};

}  // namespace vortane
