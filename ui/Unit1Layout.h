// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <Qt>
#include <span>
#include <variant>

#include "PaintedControls.h"
#include "TrackBar.h"
#include "Unit1.h"

class QMenuBar;

namespace vortane {

// The role a control plays on the window, as the layout names its class.
enum class Role { Label, Bevel, Image, Button, TrackBar, SpinEdit, RadioGroup, RadioButton, GroupBox, CheckBox };

// The fonts of the layout, by the face and character height they were designed with.
enum class FontRef { Window, Serif64, Serif21, Serif16, Sans24, Sans19, Sans16, Sans13, Sans12 };

// The window's colour (the system's three-dimensional light colour).
inline const QColor kWindowColour{227, 227, 227};

// The font a layout font stands for here, with the height of one line of text in it.
LabelFont LayoutFont(FontRef font);

// Where the built control goes: the field of TForm1 that names it.
template <class T>
using FieldOf = T* TForm1::*;
using ControlField = std::variant<FieldOf<PaintedLabel>, FieldOf<PaintedBevel>, FieldOf<PictureHolder>,
                                  FieldOf<QPushButton>, FieldOf<TrackBar>, FieldOf<SpinEdit>, FieldOf<QGroupBox>,
                                  FieldOf<QRadioButton>, FieldOf<QCheckBox>>;

using Handler = void (TForm1::*)();

struct LabelProps {
    bool white = false;     // a white plate rather than the window's colour
    bool wordWrap = false;
};

struct BevelProps {
    BevelShape shape = BevelShape::Box;
    BevelStyle style = BevelStyle::Lowered;
};

struct TrackProps {
    Qt::Orientation orientation = Qt::Horizontal;
    int min = 0;
    int max = 10;
    int position = 0;
    int frequency = 1;
    int pageSize = 1;
    int selStart = 0;
    int selEnd = 0;
    TickMarks ticks = TickMarks::BottomRight;
};

struct SpinProps {
    int min = 0;
    int max = 100;
    int value = 0;
};

// One control of the window as the layout declares it. Positions are client pixels, or
// relative to the parent group box when one is named.
struct ControlDecl {
    const char* name = "";
    Role role = Role::Label;
    ControlField field;
    const char* parent = nullptr;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    const char* caption = "";
    FontRef font = FontRef::Window;
    int tabOrder = -1;  // none
    Handler handler = nullptr;
    bool checked = false;
    LabelProps label{};
    BevelProps bevel{};
    TrackProps track{};
    SpinProps spin{};
};

// One item of a menu; an item with the caption "-" is a separator line.
struct MenuItemDecl {
    const char* name = "";
    const char* caption = "";
    FieldOf<QAction> field = nullptr;
    Handler handler = nullptr;
};

// The window's controls in creation order, and its main menu.
std::span<const ControlDecl> Form1Controls();

// Builds every control of the table on the window's surface, stores each in its field,
// binds its handler, and sets the Tab-key order.
void BuildForm1Controls(TForm1& form, Surface& surface);

// Builds the main menu into the bar.
void BuildForm1Menu(TForm1& form, QMenuBar& bar);

}  // namespace vortane
