#include "ClipboardImage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace vortane {

void CopyImageToClipboard(const QImage& picture)
{
    // A deep copy, so the clipboard keeps this picture even if `picture` wraps a buffer that
    // the next draw rewrites in place.
    QGuiApplication::clipboard()->setImage(picture.copy(), QClipboard::Clipboard);
}

}  // namespace vortane
