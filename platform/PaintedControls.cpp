#include "PaintedControls.h"

#include <QFontMetrics>
#include <utility>

#include "LabelWrap.h"

namespace vortane {

namespace {

// The stand-in faces measure some captions a pixel or two wider than the faces the layout
// was made with; a line may reach this far past the label's width before it is broken.
constexpr int kWrapSlack = 2;

// Top and left edges in one colour, bottom and right edges in the other.
void DrawEdges(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.right();
    const int bottom = rect.bottom();
    painter.setPen(topLeft);
    painter.drawLine(left, top, right, top);
    painter.drawLine(left, top, left, bottom);
    painter.setPen(bottomRight);
    painter.drawLine(left, bottom, right, bottom);
    painter.drawLine(right, top, right, bottom);
}

// A label sizes itself to its text from its top left corner: one line as wide as the
// caption, or, with word wrap, as many lines as the caption needs in the label's width.
QRect AutoSized(const QRect& geometry, const QString& caption, const LabelFont& font, bool wordWrap)
{
    const QFontMetrics metrics(font.font);
    if (!wordWrap) {
        return QRect(geometry.topLeft(), QSize(metrics.horizontalAdvance(caption), font.lineHeight));
    }
    const auto lines = WrapCaption(caption, geometry.width(), metrics, kWrapSlack).size();
    return QRect(geometry.topLeft(), QSize(geometry.width(), static_cast<int>(lines) * font.lineHeight));
}

}  // namespace

PaintedLabel::PaintedLabel(QString name, const QRect& geometry, QString caption, LabelFont font,
                           std::optional<QColor> colour, bool wordWrap)
    : PaintedControl(std::move(name), AutoSized(geometry, caption, font, wordWrap)),
      caption_(std::move(caption)),
      font_(std::move(font)),
      colour_(colour),
      wordWrap_(wordWrap)
{
}

QStringList PaintedLabel::Lines() const
{
    if (!wordWrap_) {
        return {caption_};
    }
    return WrapCaption(caption_, Geometry().width(), QFontMetrics(font_.font), kWrapSlack);
}

void PaintedLabel::Paint(QPainter& painter, const QColor& windowColour) const
{
    painter.save();
    painter.setClipRect(Geometry());
    painter.fillRect(Geometry(), colour_.value_or(windowColour));
    painter.setFont(font_.font);
    painter.setPen(Qt::black);
    const int ascent = QFontMetrics(font_.font).ascent();
    int lineTop = Geometry().top();
    for (const QString& line : Lines()) {
        painter.drawText(Geometry().left(), lineTop + ascent, line);
        lineTop += font_.lineHeight;
    }
    painter.restore();
}

PaintedBevel::PaintedBevel(QString name, const QRect& geometry, BevelShape shape, BevelStyle style)
    : PaintedControl(std::move(name), geometry), shape_(shape), style_(style)
{
}

void PaintedBevel::Paint(QPainter& painter, const QColor& /*windowColour*/) const
{
    const bool lowered = style_ == BevelStyle::Lowered;
    const QColor first = lowered ? kBevelShadow : kBevelHighlight;
    const QColor second = lowered ? kBevelHighlight : kBevelShadow;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (shape_ == BevelShape::Box) {
        DrawEdges(painter, Geometry(), first, second);
    } else {
        // The etched frame: the lower-right line first, the upper-left one over it.
        const QRect outer = Geometry();
        const QRect shifted = outer.adjusted(1, 1, 0, 0);
        const QRect base = outer.adjusted(0, 0, -1, -1);
        DrawEdges(painter, shifted, second, second);
        DrawEdges(painter, base, first, first);
    }
    painter.restore();
}

}  // namespace vortane
