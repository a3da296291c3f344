// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QByteArray>
#include <QString>

namespace vortane {

// Command-line arguments are bytes. An argument that is valid UTF-8 becomes its text; in any
// other argument every byte from 0x80 up becomes the lone surrogate U+DC80 to U+DCFF (which no
// valid UTF-8 text decodes to), so that a file name is always taken back to exactly the bytes
// given and is never replaced by a different name.
QString DecodeArgument(const QByteArray& bytes);

// The bytes an argument decoded by DecodeArgument came from.
QByteArray EncodeArgument(const QString& text);

// The text safe to print on a terminal: control characters (C0, DEL, C1) as \n, \t, \r,
// \e or \xHH, a byte that was not UTF-8 as \xHH, and the backslash itself as \\.
QString EscapeForMessage(const QString& text);

}  // namespace vortane
