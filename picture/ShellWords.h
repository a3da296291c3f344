// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vortane {

// Splits one command line into words the way a POSIX shell splits quoted words: blanks
// separate words; '...' keeps everything inside as it is; "..." keeps everything but a
// backslash before $ ` " \ or a newline; a backslash outside quotes keeps the next character.
// Nothing is expanded or run: $, `, *, ~ and the like are ordinary characters. An unterminated
// quote or a trailing lone backslash gives nothing.
std::optional<QStringList> SplitShellWords(const QString& line);

}  // namespace vortane
