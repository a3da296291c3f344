// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "PictureFormat.h"

namespace vortane {

// Whether an existing file is a complete frame that --resume may keep, read as outside input
// (opened without blocking, only a regular file read, also through symbolic links).
// `Missing` when the name leads to no file at all: such a frame is simply drawn.
struct FrameFileCheck {
    enum class Kind { Complete, Missing, Damaged };
    Kind kind = Kind::Complete;
    QString problem;  // Damaged: why
};

// A picture: a PNG must read to its end (every row, the end chunk) as an 8-bit RGB picture of
// width x height that carries `command` as its command line; a BMP must have the exact size
// and headers of a 24-bit picture of width x height.
FrameFileCheck CheckPictureFrame(const QByteArray& path, PictureFormat format, int width, int height,
                                 const std::string& command);

// A counts file: exactly `bytes` long.
FrameFileCheck CheckCountsFrame(const QByteArray& path, std::uint64_t bytes);

}  // namespace vortane
