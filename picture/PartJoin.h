// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace vortane {

// How a join ended: Written, or the message of the first problem and whether it lies in the
// parts (bad input) or in writing the output.
struct JoinResult {
    enum class Kind { Written, BadParts, WriteFailed, Stopped };
    Kind kind = Kind::Written;
    QString message;
};

// Stacks PNG parts written with --rows or --shard into the whole picture at `output`, row by
// row: memory holds a row of each side, never a part. Before anything is written the parts are
// checked: each must be an 8-bit RGB PNG that names its picture (the identity of every pixel's
// options) and its rows; all must name one picture, have its width, and together hold each of
// its rows exactly once. Parts may be given in any order. The output is the file a render of
// the whole picture writes, byte for byte. `stop` is asked after every part's rows and before
// the commit; `progress(done, total)` hears of the rows written.
JoinResult JoinParts(const QString& output, const QStringList& parts, const std::function<bool()>& stop,
                     const std::function<void(long long done, long long total)>& progress);

}  // namespace vortane
