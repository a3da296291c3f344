// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QString>

class QImage;

namespace vortane {

// Writes the picture to the file `name`, used exactly as given (no extension is added), as an
// uncompressed 24-bit Windows BMP whatever the name or extension: a 200 x 200 picture gives
// 120054 bytes. The picture goes to a temporary file beside the target, which replaces the
// target only once the whole picture is written, so a failed save leaves the earlier file as
// it was. Where the folder allows no temporary file but the file itself is writable, the file
// is rewritten in place. An existing device or FIFO is written in place, never replaced; a
// FIFO that no program reads cannot be created.
//
// Throws PlatformError "Cannot create file NAME" when the file cannot be created (missing
// folder, no permission, a folder of that name) and "Stream write error" when writing stops
// part of the way (a full disk, for example).
void SavePictureToFile(const QImage& picture, const QString& name);

}  // namespace vortane
