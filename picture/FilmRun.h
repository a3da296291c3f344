// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <functional>
#include <string>

#include <QList>
#include <QString>
#include <optional>

#include "OutputFile.h"
#include "EscapeEngine.h"
#include "RenderRequest.h"

namespace vortane {

// Renders the request's zoom film (request.film.frames > 0): frame after frame, each exactly
// the still the same command line draws with that frame's half-extents, written as soon as it
// is finished (every frame's files put in place together, complete, the manifest with the
// first of them) and handed to the video, if any. With --resume, once the manifest shows that
// the frames there belong to the same film, a frame is kept when each of its files is a
// complete file of that frame; a damaged one is named on standard error and drawn again.
// Returns the exit status; messages go to standard error.
int RunFilm(const RenderRequest& request, EscapeEngine& engine, const std::string& decimalSeparator,
            bool showProgress);

// The manifest of a film: a header with the options every frame shares, then one line per
// frame, "INDEX HALF-WIDTH HALF-HEIGHT FILE", with the shortest decimals that read back as
// the frame's values. FILE is the --image name, else the --counts name, else "-".
std::string FilmManifest(const RenderRequest& request);

// Whether any of a film's views, as its frames are drawn (each with its arithmetic: proved
// for a proved film, and for an auto one where its zoom goes past what the 80-bit arithmetic
// resolves), passes `test`.
bool AnyFilmView(const RenderRequest& request, const std::function<bool(const PictureDescription& view)>& test);

// "Cannot create file NAME (reason)" or "Cannot write file NAME (reason)", the name escaped.
QString FailureText(const WriteFailure& failure);

// Writes files through temporary ones with signals held: one that arrives before the commit
// abandons every file, and the program then ends by it.
std::optional<WriteFailure> WriteHeld(const QList<OutputFile>& files);

}  // namespace vortane
