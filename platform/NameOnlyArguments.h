// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <array>
#include <string>

namespace vortane {

// The command line the application object is given: the program's name and nothing else.
// The explorer takes no options, so none of the options Qt would read from the command line
// (-reverse, -style, -platform, -stylesheet, -qwindowgeometry, ...) may change it; Qt's
// environment variables (QT_QPA_PLATFORM and the like) still apply. Holds the strings for as
// long as the application object lives, which keeps references to them.
class NameOnlyArguments {
public:
    // Keeps argv[0] of a process's command line; an empty name when there is none.
    NameOnlyArguments(int argc, const char* const* argv);
    NameOnlyArguments(const NameOnlyArguments&) = delete;
    NameOnlyArguments& operator=(const NameOnlyArguments&) = delete;

    // The count and the null-terminated vector to hand to QApplication.
    int& Count() { return count_; }
    char** Values() { return values_.data(); }

private:
    std::string name_;
    int count_ = 1;
    std::array<char*, 2> values_{};
};

}  // namespace vortane
