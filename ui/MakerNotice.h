#pragma once

namespace vortane {

// The maker's notice: the sign, and the rest. The main window shows them in two labels side
// by side, the About window in one line.
inline constexpr const char* kMakerNoticeSign = "\u00A9";
inline constexpr const char* kMakerNoticeRest = "2026 Vortane authors";

}  // namespace vortane
