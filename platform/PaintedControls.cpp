// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PaintedControls.h"

#include <QFontMetrics>
#include <algorithm>
#include <utility>

#include "LabelWrap.h"

namespace vortane {

namespace {

// The stand-in faces measure some captions a pixel or two wider than the faces the layout
// was made with; a line may reach this far past the label's width before it is broken.
constexpr int kWrapSlack = 2;

// The narrowest a label's face is condensed to.
constexpr int kNarrowestStretch = 85;

// How far a text reaches from its start: its advance, or its ink where that reaches further.
int Extent(const QFontMetrics& metrics, const QString& text)
{
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
}

QString WithoutTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' '))) {
        text.chop(1);
    }
    return text;
}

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

QFont PaintedLabel::LineFont(const QString& line) const
{
    QFont font = font_.font;
    const QString shown = WithoutTrailingBlanks(line);
    const int width = Geometry().width();
    if (!wordWrap_ || Extent(QFontMetrics(font), shown) <= width) {
        return font;
    }
    for (int stretch = 99; stretch >= kNarrowestStretch; --stretch) {
        font.setStretch(stretch);
        if (Extent(QFontMetrics(font), shown) <= width) {
            break;
        }
    }
    return font;
}

void PaintedLabel::Paint(QPainter& painter, const QColor& windowColour) const
{
    painter.save();
    painter.setClipRect(Geometry());
    painter.fillRect(Geometry(), colour_.value_or(windowColour));
    painter.setPen(Qt::black);
    const int ascent = QFontMetrics(font_.font).ascent();
    int lineTop = Geometry().top();
    for (const QString& line : Lines()) {
        painter.setFont(LineFont(line));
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
