// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "ColourChoice.h"
#include "ExploreView.h"
#include "PastedView.h"

namespace vortane {

// What of a choice its kind uses: the kind alone for the palette and the log bands, no
// density scale nor shading for the distance colouring; the words and the pictures of the
// window come from this.
ColourChoice ShownColourChoice(const ColourChoice& choice);

// The vortane-render command line of a place at a size in a colouring: the place's line (as
// PlaceCommandLine writes it for the palette) followed by the words of ShownColourChoice
// (ColourChoiceWords; nothing for the palette, "--colouring log" for the log bands), each
// value quoted for a POSIX shell where it needs it (a gradient file's name).
std::string ColouredCommandLine(const ExplorePlace& place, int width, int height, std::string_view imageName,
                                const ColourChoice& choice);

// The colouring's words alone, each quoted where it needs it (TakeColourWords reads them back).
std::string ColourWordsLine(const ColourChoice& choice);

// The same as separate arguments (no program name), as Save Image passes them.
std::vector<std::string> ColouredArguments(const ExplorePlace& place, int width, int height, const ColourChoice& choice);

// A pasted text's colouring words taken out of its last command line: the choice they give
// (the defaults for words not there) and the line without them, for the place's reader; or
// the message saying which word is wrong.
struct TakenColourWords {
    QString line;
    ColourChoice choice;
    QString problem;
};
TakenColourWords TakeColourWords(const QString& text);

// A pasted text read as a place and a colouring: its colouring words taken out
// (TakeColourWords), the rest read by PlaceFromCommandLine; the problem of either.
struct PastedColouredPlace {
    PastedPlace pasted;
    ColourChoice choice;
};
PastedColouredPlace ColouredPlaceFromCommandLine(const QString& text, int width, int height);

// A word as a POSIX shell takes it literally: as it is when it holds only letters, digits and
// - _ . / , : = + @ %, else in single quotes.
std::string ShellQuoted(std::string_view word);

}  // namespace vortane
