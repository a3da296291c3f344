/*
 * Maps window coordinates onto a picture that holds only the plane's rectangle. The constructor
 * sizes the QImage from the view's inclusive bounds and caches its rows, and SetPixel shifts each
 * pixel by the rectangle's corner and drops anything outside.
 */
#include "PlaneImageCanvas.h"

#include "ImageCanvas.h"

namespace vortane {

namespace {

int Extent(int first, int last)
{
    return last < first ? 0 : last - first + 1;
}

}  // namespace

PlaneImageCanvas::PlaneImageCanvas(const PlaneView& view)
    : left_(view.Left), top_(view.Top),
      image_(Extent(view.Left, view.Right), Extent(view.Top, view.Bottom), QImage::Format_RGB32),
      bits_(image_.isNull() ? nullptr : image_.bits()), stride_(image_.bytesPerLine())
{
}

void PlaneImageCanvas::SetPixel(int x, int y, Colour colour)
{
    const int u = x - left_;
    const int v = y - top_;
    if (u < 0 || v < 0 || u >= image_.width() || v >= image_.height()) {
        return;
    }
    reinterpret_cast<QRgb*>(bits_ + static_cast<qsizetype>(v) * stride_)[u] = ToQRgb(colour);
}

}  // namespace vortane
