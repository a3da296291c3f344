// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ProgramStart.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vortane {
namespace {

// Each argument from argv[1] on must equal the option exactly, so the program's own name never
// matches and "--help=x" does not count.
bool Given(int argc, const char* const* argv, const char* option)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] != nullptr && std::strcmp(argv[i], option) == 0) {
            return true;
        }
    }
    return false;
}

bool NonEmpty(const char* variable)
{
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset.
    return value != nullptr && value[0] != '\0';
}

int Print(const char* text)
{
    std::fputs(text, stdout);
    // This gives 0 only if the flush succeeded and standard output shows no error, so output to a
    // closed or full stream ends with status 1.
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}

}  // namespace

bool HasDisplay(int argc, const char* const* argv, bool qtPlatformArgument)
{
    if (NonEmpty("QT_QPA_PLATFORM")) {
        return true;
    }
    if (qtPlatformArgument) {
        // "-platform" must have a name after it; as the last argument it does not count.
        for (int i = 1; i + 1 < argc; ++i) {
            if (argv[i] != nullptr && (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)) {
                return true;
            }
        }
    }
    return NonEmpty("DISPLAY") || NonEmpty("WAYLAND_DISPLAY");
}

std::optional<int> ExitBeforeWindow(int argc, const char* const* argv, const ProgramText& text,
                                    bool qtPlatformArgument)
{
    // --help is checked first, so it wins over --version.
    if (Given(argc, argv, "--help") || Given(argc, argv, "-h")) {
        return Print(text.usage);
    }
    if (Given(argc, argv, "--version")) {
        std::string line = std::string(text.name) + " " + text.version + "\n";
        return Print(line.c_str());
    }
    if (!HasDisplay(argc, argv, qtPlatformArgument)) {
        std::fprintf(stderr,
                     "%s: no display to open the window on: set DISPLAY (X11) or WAYLAND_DISPLAY "
                     "(Wayland); vortane-render draws pictures without one\n",
                     text.name);
        return 1;
    }
    return std::nullopt;
}

}  // namespace vortane
