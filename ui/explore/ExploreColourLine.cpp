// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ExploreColourLine.h"

namespace vortane {

ColourChoice ShownColourChoice(const ColourChoice& choice)
{
    ColourChoice shown;
    shown.kind = choice.kind;
    // Only the kind is copied at first, so a kind that does not colour by samples keeps every
    // other field at ColourChoice's defaults, and two such choices that differ only in unused
    // fields become equal.
    if (!ColoursBySamples(choice)) {
        return shown;
    }
    shown = choice;
    // The distance colouring keeps the rest of the choice but always reads as linear density with
    // zero shade.
    if (choice.kind == ColouringKind::Distance) {
        shown.scale = DensityScale::Linear;
        shown.shade = 0;
    }
    return shown;
}

std::string ColouredCommandLine(const ExplorePlace& place, int width, int height, std::string_view imageName,
                                const ColourChoice& choice)
{
    return PlaceCommandLine(place, width, height, imageName, ShownColourChoice(choice));
}

std::vector<std::string> ColouredArguments(const ExplorePlace& place, int width, int height, const ColourChoice& choice)
{
    return PlaceArguments(place, width, height, ShownColourChoice(choice));
}

PastedColouredPlace ColouredPlaceFromCommandLine(const QString& text, int width, int height)
{
    PastedColouredPlace result;
    result.pasted = PlaceFromCommandLine(text, width, height);
    // Taken as the line gave it, without passing through ShownColourChoice.
    result.choice = result.pasted.colourChoice;
    return result;
}

}  // namespace vortane
