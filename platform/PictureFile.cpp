#include "PictureFile.h"

#include "AtomicOutput.h"
#include "BmpWriter.h"
#include "PlatformError.h"

#include <QImage>

namespace vortane {

void SavePictureToFile(const QImage& picture, const QString& name)
{
    const auto failure = WriteAtomically({OutputFile{name, EncodeBmp24(picture)}});
    if (!failure) {
        return;
    }
    if (failure->kind == WriteFailure::Kind::Create) {
        throw PlatformError(QStringLiteral("Cannot create file ") + name);
    }
    throw PlatformError(QStringLiteral("Stream write error"));
}

}  // namespace vortane
