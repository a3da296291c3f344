#pragma once

class QImage;

namespace vortane {

// Puts a copy of the picture on the system clipboard as an image, replacing whatever was there
// (text included). Later drawing into `picture` does not change what the clipboard holds.
void CopyImageToClipboard(const QImage& picture);

}  // namespace vortane
