// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

namespace vortane {

// The maker's notice: the sign, and the rest. The main window shows them in two labels side
// by side, the About window in one line.
inline constexpr const char* kMakerNoticeSign = "\u00A9";
inline constexpr const char* kMakerNoticeRest = "2026 Vortane authors";

// The notice that the GNU GPL asks an interactive program to show: no warranty, free software,
// and the licence's name. The About window shows it under the maker's notice.
inline constexpr const char* kLicenceNotice =
    "This program comes with ABSOLUTELY NO WARRANTY. It is free software: you may "
    "redistribute it under the terms of the GNU General Public License, version 3 or later.";

}  // namespace vortane
