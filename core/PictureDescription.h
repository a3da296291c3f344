// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ColourChoice.h"
#include "Colouring.h"
#include "ExplorerState.h"
#include "ExtendedReal.h"
#include "LogColouring.h"

namespace vortane {

// The shortest decimal text that reads back through strtold (in any locale's "C" form: '.'
// as the point) as exactly this extended value: at most 21 significant digits, fewer where
// fewer suffice, e.g. "-0.75", "1e-11", "0.10000000000000000001".
std::string ExactDecimal(Real value);

// The arithmetic a picture's counts are computed in: the 80-bit x87 engines on the extended
// values, or the proved engine on the exact decimals of the view (at any depth).
enum class Arithmetic { X87, Proved };

// The exact decimal texts of a proved picture's view and parameter, every digit as given.
struct ExactViewTexts {
    std::string xc;
    std::string yc;
    std::string halfX;
    std::string halfY;
    std::string px;
    std::string py;
};

// Everything that decides a picture's pixels: the plane and degree, the exact view (centre and
// half-extents), the parameter, the limit, the colour offset and channels, the colouring, and
// the picture's size and supersampling where it has its own. Every path that draws a picture
// or writes its words (the renderer's picture text and manifest, both windows' Copy lines and
// bookmarks, the explorer's save) describes it with one of these, made once per path.
struct PictureDescription {
    PlaneKind plane = PlaneKind::P;
    int degree = 2;
    Real xc = 0;
    Real yc = 0;
    Real halfX = 0;
    Real halfY = 0;
    Real px = 0;  // Z plane: the Julia parameter
    Real py = 0;
    std::int32_t limit = 0;
    std::int32_t colors = 0;
    Channels channels;
    int width = 0;  // the picture's pixels; 0: the window's own (the words then have no --size)
    int height = 0;
    ColourChoice colouring{};
    int supersample = 1;
    // Proved: the counts are those of the exact texts below, which the words then write in
    // place of the extended values (those only place the picture's rectangle).
    Arithmetic arithmetic = Arithmetic::X87;
    ExactViewTexts exact{};
};

// The words of a description, in the order a caller lists them. A value that may start with
// '-' (the centre, the half-extents, the parameter) is always joined to its option with '=',
// so that it is never read as an option of its own; any other value is a word of its own
// unless the caller asks for the joined form.
enum class PictureWord {
    Plane,        // --plane p|z
    Degree,       // --degree N
    Centre,       // --centre=X,Y
    Half,         // --half=H
    HalfY,        // --half-y=H
    OwnHalfY,     // --half-y=H where it differs from the half-width, else nothing
    Size,         // --size WIDTHxHEIGHT
    Square,       // --square
    Param,        // --param=X,Y
    ParamOfZ,     // --param=X,Y on the Z plane, else nothing
    Limit,        // --limit N
    Colors,       // --colors C
    Channels,     // --channels RGB
    Colouring,    // the colour choice's words that differ from its defaults (ColourChoiceWords):
                  // nothing for the palette, --colouring log for the log bands, ...
    Supersample,  // --supersample K where K > 1, else nothing
    Arithmetic,   // --arithmetic proved for the proved arithmetic, nothing for x87
};
enum class WordForm { Split, Joined };
struct WordSpec {
    PictureWord word;
    WordForm form = WordForm::Split;
};

// The description's words ("--plane", "p", "--degree", "2", "--centre=-0.75,0", ...), each a
// separate argument as a program receives it. Every character is one a POSIX shell takes
// literally.
std::vector<std::string> PictureWords(const PictureDescription& picture, std::initializer_list<WordSpec> words);

// The same words as one text, separated by single spaces.
std::string PictureWordsText(const PictureDescription& picture, std::initializer_list<WordSpec> words);

// What a draw of `plane` with these channel switches uses from the state (Degree, the view's
// centre and half-extents, the parameter, the plane's limit and colour offset), at the
// window's own size and in its palette.
PictureDescription DescriptionOf(const ExplorerState& state, PlaneKind plane, const Channels& channels);

// The explorer state that draws the picture: the defaults, the plane's home view for its
// degree, then the description's view, size, parameter, limit, colour offset and degree. The
// plane's rectangle keeps its top-left corner in the window and takes the picture's columns
// and rows, so the geometry (steps, pixel to plane point) is the window's own on a larger
// rectangle.
ExplorerState StateOf(const PictureDescription& picture);

// The vortane-render command line that draws that plane again, pixel for pixel, into
// `imageName`. Every word consists of characters a POSIX shell takes literally, so the line
// can be pasted into a terminal as it is.
std::string RenderCommandLine(const PictureDescription& drawn, std::string_view imageName);

}  // namespace vortane
