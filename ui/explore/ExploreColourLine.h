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

// The vortane-render command line of a place at a size in a colouring (PlaceCommandLine of
// ShownColourChoice: the colour words only where they differ from the defaults, nothing for
// the palette, "--colouring log" for the log bands).
std::string ColouredCommandLine(const ExplorePlace& place, int width, int height, std::string_view imageName,
                                const ColourChoice& choice);

// The same as separate arguments (no program name), as Save Image passes them.
std::vector<std::string> ColouredArguments(const ExplorePlace& place, int width, int height, const ColourChoice& choice);

// A pasted text read as a place and a colouring (PlaceFromCommandLine and its colour choice).
struct PastedColouredPlace {
    PastedPlace pasted;
    ColourChoice choice;
};
PastedColouredPlace ColouredPlaceFromCommandLine(const QString& text, int width, int height);

}  // namespace vortane
