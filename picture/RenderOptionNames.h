// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <span>

#include "PictureWordsReader.h"

namespace vortane {

// One option of vortane-render by name: its long name, its one-letter name if it has one,
// and whether it takes a value.
struct RenderOptionName {
    const char* name;
    const char* shortName;  // nullptr: none
    bool takesValue;
};

// Every option vortane-render takes, as its parser knows them (a test compares the list with
// the renderer's help), so that another reader of its command lines splits them into options
// exactly as the renderer does and refuses what its parser refuses, in the same words.
std::span<const RenderOptionName> RenderOptionNames();

// The options of RenderOptionNames for a QCommandLineParser, without help texts.
QList<QCommandLineOption> RenderOptionsByName();

// The picture words a parsed command line gives (options not given stay unset, and the
// reader's defaults are the renderer's).
PictureWordTexts PictureTextsOf(const QCommandLineParser& parser);

}  // namespace vortane
