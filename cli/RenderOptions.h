// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "ExtendedReal.h"
#include "RenderRequest.h"

namespace vortane {

// The result of reading the command line: a request, or the text to show (help, the
// version, or an error message naming the option and what it accepts).
struct ParsedCommandLine {
    std::optional<RenderRequest> request;
    bool helpRequested = false;
    bool versionRequested = false;  // the text is the version line
    QString text;
};

// Reads the arguments (the program name first), each decoded by DecodeArgument so that file
// names keep their bytes.
ParsedCommandLine ParseCommandLine(const QStringList& arguments);

// A value as text with three significant digits, rounded up, so that the text is never below
// the value (for lower bounds shown to the user).
QString RoundedUpText(Real value);

}  // namespace vortane
