// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QString>
#include <optional>

#include "ExploreView.h"

namespace vortane {

// A vortane-render command line read as a place to explore, or why it is not one.
struct PastedPlace {
    std::optional<ExplorePlace> place;
    QString problem;  // what the renderer would say (exit 2), or why the view cannot be shown
    QString note;     // an option the window sets itself (--half-y, --size, --square), if any
    ColourChoice colourChoice;  // the line's whole colour choice (--colouring, --gradient, ...)
};

// Reads pasted text as a vortane-render command line: the last line that is not blank (Copy
// in the `vortane` window gives the Z plane's line, then the P plane's), split into words as a
// POSIX shell would split quoted words (no expansion of any kind), the program name optional.
// The words are split into options by the renderer's option names (RenderOptionNames) and
// the picture words read by the picture description's reader (ReadPictureWords), as the
// renderer reads them: what either refuses gives the renderer's message (exit 2). The plane,
// degree, centre, half-width, parameter, limit, colour offset and channels become the place,
// and --colouring with the colour choice's other words the colouring (the plane's home view and defaults where not given);
// --supersample is checked; --view-from takes a picture's options as the renderer does.
// Outputs, the engine, parts and films are named but not read: the window draws none of them. --join, --help and --version
// give a problem; so does a place the window cannot show at width x height.
PastedPlace PlaceFromCommandLine(const QString& text, int width, int height);

}  // namespace vortane
