// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "OutputFile.h"
#include "EscapeEngine.h"
#include "RenderRequest.h"

namespace vortane {

// The text chunks that mark a PNG as rows of a larger picture, for --join.
inline constexpr char kPictureKey[] = "vortane-picture";  // PictureIdentity of the whole picture
inline constexpr char kRowsKey[] = "vortane-rows";        // "FIRST:LAST", picture rows

// How a render into its files ended.
struct PictureResult {
    enum class Kind { Written, WriteFailed, Stopped, OutOfMemory };
    Kind kind = Kind::Written;
    std::optional<WriteFailure> failure;  // WriteFailed
    QStringList readouts;                 // the plane's second texts, in draw order
};

// How the writing stands once every column is computed: `done` of `total` steps of the files
// written (a step is a row handed to the files; a BMP's rows count twice, set and written),
// then `completing` while the files are synced and put in place.
struct WritingProgress {
    QString name;  // the first output's name, as given
    long long done = 0;
    long long total = 0;
    bool completing = false;
};

// Opens every output file of the request, computes the requested rows band by band (a
// supersampled picture's from its sub-pixels, RenderSupersampledBands) and writes
// each band as soon as it is done (PNG rows and counts in row order; a BMP and the Julia image
// are assembled and written at the end), then commits the files as StreamedOutputFiles does.
// `stop` is asked after every column and before the commit: yes removes every temporary file
// and the result is Stopped. `progress(done, total)` hears of the columns computed, then
// `writing` of the writing that follows the last column, both on the calling thread.
PictureResult RenderPictureFiles(const RenderRequest& request, EscapeEngine& engine, const std::string& decimalSeparator,
                                 const std::function<bool()>& stop,
                                 const std::function<void(long long done, long long total)>& progress,
                                 const std::function<void(const WritingProgress&)>& writing = {});

}  // namespace vortane
