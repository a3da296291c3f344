// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PictureFile.h"

#include "OutputFile.h"
#include "BmpWriter.h"
#include "PlatformError.h"

#include <QFile>
#include <QImage>

namespace vortane {

void SavePictureToFile(const QImage& picture, const QString& name)
{
    // A FIFO that nobody reads fails at once instead of freezing the window.
    const auto failure =
        WriteOutputFiles({OutputFile{QFile::encodeName(name), EncodeBmp24(picture)}}, FifoWithoutReader::Fail);
    if (!failure) {
        return;
    }
    if (failure->kind == WriteFailure::Kind::Create) {
        throw PlatformError(QStringLiteral("Cannot create file ") + name);
    }
    throw PlatformError(QStringLiteral("Stream write error"));
}

}  // namespace vortane
