// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <png.h>

#include <string>

namespace vortane {

// libpng's error and warning handlers for the renderer: libpng prints nothing of its own
// ("libpng error: ..." before the program's message). Give a std::string as the error
// pointer: an error keeps its text there for the program's message and ends the libpng call
// by a long jump to the caller's setjmp; warnings (benign problems libpng reads past) are
// dropped, as the program has nothing to add about them.
[[noreturn]] inline void KeepPngError(png_structp png, png_const_charp text)
{
    if (auto* kept = static_cast<std::string*>(png_get_error_ptr(png))) {
        *kept = text != nullptr ? text : "";
    }
    png_longjmp(png, 1);
}

inline void DropPngWarning(png_structp, png_const_charp) {}

}  // namespace vortane
