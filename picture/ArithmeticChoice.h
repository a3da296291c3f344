// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <string>

#include "PictureWordsReader.h"
#include "RenderRequest.h"

namespace vortane {

// Reads every given decimal of the view and parameter exactly (at most 10000 digits, an order
// of magnitude within 1e-10000..1e10000, no NaN or infinity), then decides the request's
// arithmetic: x87 as asked, where the 80-bit engines resolve the view's pixel grid; proved as
// asked; auto x87 where they resolve it, proved below. Films and supersampled pictures are
// drawn in x87 only (auto keeps it, proved is refused). A proved request gets its exact texts
// (the given digits, the home view's decimals for what is not given, the half-height of
// square pixels computed from the exact half-width). Returns the problem, in the renderer's
// words, or nothing.
std::string ChooseArithmetic(const PictureWordTexts& texts, const PictureWordValues& values, RenderRequest& request);

// The first problem of reading the given centre, parameter, half-width and half-height as exact
// decimals (as --arithmetic proved and auto read them), in the renderer's words, or "".
std::string ExactTextsProblem(const PictureWordTexts& texts);

// The renderer's refusal of --arithmetic x87 on a view whose pixel grid 80 bits cannot resolve.
extern const char* const kUnresolvedX87;

// The arithmetic's name as the progress line and the help write it: "x87" or "proved".
const char* ArithmeticName(Arithmetic arithmetic);

}  // namespace vortane
