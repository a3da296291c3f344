// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

namespace vortane {

// A control without a window of its own (a label or a bevel): the surface paints it into
// the client area after the window's paint handler, in creation order, and drawing done
// later from a handler lands on top of it.
class PaintedControl {
public:
    PaintedControl(QString name, const QRect& geometry) : name_(std::move(name)), geometry_(geometry) {}
    virtual ~PaintedControl() = default;
    PaintedControl(const PaintedControl&) = delete;
    PaintedControl& operator=(const PaintedControl&) = delete;

    const QString& Name() const { return name_; }
    const QRect& Geometry() const { return geometry_; }

    // Paints the control; `windowColour` is the colour of the window behind it.
    virtual void Paint(QPainter& painter, const QColor& windowColour) const = 0;

private:
    QString name_;
    QRect geometry_;
};

// A font as the layout gives it, with the height of one text line in that font.
struct LabelFont {
    QFont font;
    int lineHeight = 13;
};

// An opaque label: fills its rectangle with its colour (the window's colour unless it has
// one of its own), then writes its caption from the top left corner, line by line. It sizes
// itself to its text: as wide as its caption, or, with word wrap, as high as its lines.
class PaintedLabel final : public PaintedControl {
public:
    PaintedLabel(QString name, const QRect& geometry, QString caption, LabelFont font,
                 std::optional<QColor> colour, bool wordWrap);

    const QString& Caption() const { return caption_; }
    const LabelFont& Font() const { return font_; }
    std::optional<QColor> Colour() const { return colour_; }
    bool WordWrap() const { return wordWrap_; }

    // The caption's lines as the label shows them.
    QStringList Lines() const;
    // The font a line is written in. Word wrap never breaks a word and the label clips at its
    // edge, so a line that the stand-in face makes wider than the label would show cut: such
    // a line is written in the label's face condensed just enough to fit.
    QFont LineFont(const QString& line) const;

    void Paint(QPainter& painter, const QColor& windowColour) const override;

private:
    QString caption_;
    LabelFont font_;
    std::optional<QColor> colour_;
    bool wordWrap_;
};

enum class BevelShape { Box, Frame };
enum class BevelStyle { Lowered, Raised };

// A bevel: a rectangle drawn as one three-dimensional line (Box) or as an etched frame, a
// line of the shadow colour with a line of the highlight colour one pixel to the lower
// right (Frame). Lowered puts the shadow on the top and left; Raised swaps the colours.
class PaintedBevel final : public PaintedControl {
public:
    PaintedBevel(QString name, const QRect& geometry, BevelShape shape, BevelStyle style);

    BevelShape Shape() const { return shape_; }
    BevelStyle Style() const { return style_; }

    void Paint(QPainter& painter, const QColor& windowColour) const override;

private:
    BevelShape shape_;
    BevelStyle style_;
};

// The system-like grays of three-dimensional edges.
inline const QColor kBevelShadow{128, 128, 128};
inline const QColor kBevelHighlight{255, 255, 255};

}  // namespace vortane
