#include "PictureFile.h"

#include "BmpWriter.h"
#include "PlatformError.h"

#include <QImage>
#include <QSaveFile>

namespace vortane {

void SavePictureToFile(const QImage& picture, const QString& name)
{
    const QByteArray bmp = EncodeBmp24(picture);

    // No direct-write fallback: where no temporary file can be made beside the target, the
    // save fails instead of overwriting the earlier file in place.
    QSaveFile file(name);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        throw PlatformError(QStringLiteral("Cannot create file ") + name);
    }
    // Leaving without commit() discards the temporary file.
    if (file.write(bmp) != bmp.size() || !file.commit()) {
        throw PlatformError(QStringLiteral("Stream write error"));
    }
}

}  // namespace vortane
