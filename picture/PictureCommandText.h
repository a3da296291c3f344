// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QList>
#include <QString>
#include <string>
#include <utility>
#include <variant>

namespace vortane {

// The text chunk of a PNG that holds the command line of its picture.
inline constexpr char kCommandKey[] = "vortane-command";

// The longest command text a picture may carry: the longest a render writes is about 300
// characters (21 significant digits for each of six numbers).
inline constexpr std::size_t kMaxPictureCommandLength = 1024;

// One option of a picture's command line: its name without "--", and its value.
using PictureOption = std::pair<QString, QString>;

// Reads a picture's command text ("vortane-render --plane p --degree 2 --centre=-0.75,0 ...",
// as PictureCommand writes it) as text from outside: printable ASCII only, at most
// kMaxPictureCommandLength characters, words separated by single spaces, "vortane-render"
// first, then options ("--name value" or "--name=value"), each at most once. Only the
// options that decide the picture's pixels are taken (plane, degree, centre, half, half-y,
// size, param, limit, colors, channels, colouring, supersample); any other word (an output, an engine,
// a part, a film) makes the whole text unusable. Values are checked later, as any command
// line's. Returns the options, or what is wrong.
std::variant<QList<PictureOption>, QString> ParsePictureCommand(const std::string& text);

// The command text of a PNG file (its "vortane-command" text chunk), read without trusting
// the file: only a regular file is opened (never a FIFO or a device, which could block or
// never end), libpng reads it with limits on chunk sizes and counts, and only the chunks
// before the pixels are read. Returns the text, or what is wrong.
std::variant<std::string, QString> ReadPictureCommand(const QString& fileName);

// The picture options of a PNG file: ReadPictureCommand, then ParsePictureCommand. Returns the
// options, or what is wrong.
std::variant<QList<PictureOption>, QString> ReadPictureOptions(const QString& fileName);

}  // namespace vortane
