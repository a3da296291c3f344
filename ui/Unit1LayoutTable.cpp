// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The main window's layout: every control in creation order with its place, caption, font,
// range, initial value, Tab-key order and handler.

#include "MakerNotice.h"
#include "Unit1Layout.h"

namespace vortane {

namespace {

using enum Role;
using enum FontRef;

// Look of the unwrapped caption plates Label1, Label3 and Label10: white. Each plate sits 8 pixels
// in from the left and top of the bevel drawn round it. For example, Label1 at (592, 24) sits
// inside Bevel1 at (584, 16), and the bevel is 16 wider and 16 taller (389 by 89 against 373 by
// 73). Moving a plate means moving its bevel by the same amount.
constexpr LabelProps kWhitePlate{.white = true};
// White and word-wrapped: Label2, Label5, Label6 and Label7, whose captions lead with runs of
// blanks. With wrapping on, where the words land depends on the label's width and font, so
// changing either moves the text inside its bevel. Label5 holds two phrases in a 135 by 38 box set
// in Serif16; its 2 and 3,4,... stand beside SpinEdit1, whose range is 2 to 6.
constexpr LabelProps kWrappedPlate{.white = true, .wordWrap = true};
// Word-wrapped but not white: the two iteration scales, Label4 and Label8, and also Label9. A
// scale's line breaks come from wrapping in a 42-pixel-wide Sans13 label, not from newline
// characters. Widening the label or changing its font therefore moves the numbers against the
// slider positions beside them.
constexpr LabelProps kWrapped{.wordWrap = true};

// Lowered box, behind the caption plates (Bevel2, Bevel3, Bevel6, Bevel8) and behind the spin-edit
// group (Bevel7).
constexpr BevelProps kBox{.shape = BevelShape::Box, .style = BevelStyle::Lowered};
// Lowered frame, used by Bevel4, Bevel5, Bevel9, Bevel12 and Bevel13.
constexpr BevelProps kFrame{.shape = BevelShape::Frame, .style = BevelStyle::Lowered};
// Raised frame, used only by Bevel1 around the JULIA SETS title.
constexpr BevelProps kRaisedFrame{.shape = BevelShape::Frame, .style = BevelStyle::Raised};

// The scales beside the iteration-limit sliders: the limits at every fourth position, one
// per line, the runs of blanks filling the lines in between.
constexpr const char* kScaleMNmax =
    "100                      300                    1000                  3000                 10000               "
    "30000            100000 ";
// Each scale lists seven limits, one for every fourth position of its slider. TrackBar3 runs 8 to
// 32, so its positions 8, 12, 16, 20, 24, 28 and 32 face 10 up to 10000. TrackBar2 runs 16 to 40,
// so 16 to 40 in steps of four face 100 up to 100000. Changing a slider's range, or the height of
// its scale label, breaks this pairing.
constexpr const char* kScaleJNmax =
    "10                          30                        100                      300                    1000       "
    "           3000                 10000";

// Entries are listed in creation order, so each control is made after those above it. GroupBox1
// and GroupBox3 come before the check boxes whose .parent names them. Those children give small
// offsets (16, 24) and a Tab-key order of their own, 0 to 2, while the top-level controls number 0
// to 21. The radio buttons have no .parent: they are placed over RadioGroup1 (x 192 to 284, y 480
// to 601) or RadioGroup2. Their Tab order jumps, 6 and 7 then 15 to 19 for the P group. Only the
// buttons, the trackbars and SpinEdit1 carry a handler.
const ControlDecl kControls[] = {
    {.name = "Label1", .role = Label, .field = &TForm1::Label1, .left = 592, .top = 24, .width = 373, .height = 73,
     .caption = " JULIA SETS ", .font = Serif64, .label = kWhitePlate},
    {.name = "Bevel1", .role = Bevel, .field = &TForm1::Bevel1, .left = 584, .top = 16, .width = 389, .height = 89,
     .bevel = kRaisedFrame},
    {.name = "Label2", .role = Label, .field = &TForm1::Label2, .left = 480, .top = 144, .width = 88, .height = 23,
     .caption = "  MNmax   ", .font = Serif21, .label = kWrappedPlate},
    {.name = "Bevel2", .role = Bevel, .field = &TForm1::Bevel2, .left = 472, .top = 136, .width = 106, .height = 40,
     .bevel = kBox},
    {.name = "Label3", .role = Label, .field = &TForm1::Label3, .left = 336, .top = 624, .width = 95, .height = 23,
     .caption = "  MColors  ", .font = Serif21, .label = kWhitePlate},
    {.name = "Bevel3", .role = Bevel, .field = &TForm1::Bevel3, .left = 328, .top = 616, .width = 113, .height = 41,
     .bevel = kBox},
    {.name = "Label4", .role = Label, .field = &TForm1::Label4, .left = 528, .top = 192, .width = 42, .height = 208,
     .caption = kScaleMNmax, .font = Sans13, .label = kWrapped},
    {.name = "Bevel4", .role = Bevel, .field = &TForm1::Bevel4, .left = 298, .top = 509, .width = 111, .height = 25,
     .bevel = kFrame},
    {.name = "Bevel5", .role = Bevel, .field = &TForm1::Bevel5, .left = 56, .top = 496, .width = 123, .height = 49,
     .bevel = kFrame},
    {.name = "Bevel7", .role = Bevel, .field = &TForm1::Bevel7, .left = 240, .top = 24, .width = 150, .height = 96,
     .bevel = kBox},
    {.name = "Label5", .role = Label, .field = &TForm1::Label5, .left = 248, .top = 74, .width = 135, .height = 38,
     .caption = "     2 Mandelbrot Set    3,4,...Analogous Sets", .font = Serif16, .label = kWrappedPlate},
    {.name = "Label7", .role = Label, .field = &TForm1::Label7, .left = 322, .top = 26, .width = 45, .height = 46,
     .caption = "            Z", .font = Serif21, .label = kWrappedPlate},
    {.name = "Label9", .role = Label, .field = &TForm1::Label9, .left = 752, .top = 696, .width = 127, .height = 26,
     .caption = kMakerNoticeRest, .font = Sans12, .label = kWrapped},
    {.name = "Label6", .role = Label, .field = &TForm1::Label6, .left = 888, .top = 144, .width = 78, .height = 23,
     .caption = "  JNmax  ", .font = Serif21, .label = kWrappedPlate},
    {.name = "Bevel6", .role = Bevel, .field = &TForm1::Bevel6, .left = 880, .top = 136, .width = 97, .height = 40,
     .bevel = kBox},
    {.name = "Label8", .role = Label, .field = &TForm1::Label8, .left = 928, .top = 184, .width = 42, .height = 208,
     .caption = kScaleJNmax, .font = Sans13, .label = kWrapped},
    {.name = "Label10", .role = Label, .field = &TForm1::Label10, .left = 824, .top = 536, .width = 75, .height = 23,
     .caption = " JColors ", .font = Serif21, .label = kWhitePlate},
    {.name = "Bevel8", .role = Bevel, .field = &TForm1::Bevel8, .left = 816, .top = 528, .width = 92, .height = 41,
     .bevel = kBox},
    {.name = "Bevel12", .role = Bevel, .field = &TForm1::Bevel12, .left = 672, .top = 122, .width = 114, .height = 49,
     .bevel = kFrame},
    {.name = "Bevel13", .role = Bevel, .field = &TForm1::Bevel13, .left = 792, .top = 448, .width = 105, .height = 25,
     .bevel = kFrame},
    {.name = "Bevel9", .role = Bevel, .field = &TForm1::Bevel9, .left = 592, .top = 440, .width = 105, .height = 49,
     .bevel = kFrame},
    {.name = "Label11", .role = Label, .field = &TForm1::Label11, .left = 304, .top = 26, .width = 69, .height = 13,
     .caption = "                       ", .font = Window},
    {.name = "Label12", .role = Label, .field = &TForm1::Label12, .left = 152, .top = 448, .width = 186, .height = 24,
     .caption = "  P - Mandelbrot Plane", .font = Sans19},
    {.name = "Label13", .role = Label, .field = &TForm1::Label13, .left = 664, .top = 392, .width = 129, .height = 24,
     .caption = "  Z - Julia Plane", .font = Sans19},
    {.name = "Label14", .role = Label, .field = &TForm1::Label14, .left = 740, .top = 692, .width = 11, .height = 20,
     .caption = kMakerNoticeSign, .font = Sans16},
    {.name = "Image1", .role = Image, .field = &TForm1::Image1, .left = 648, .top = 208, .width = 200, .height = 200},
    {.name = "Button1", .role = Button, .field = &TForm1::Button1, .left = 552, .top = 624, .width = 140, .height = 48,
     .caption = "Start", .font = Sans24, .tabOrder = 0, .handler = &TForm1::Button1Click},
    {.name = "Button2", .role = Button, .field = &TForm1::Button2, .left = 816, .top = 624, .width = 140, .height = 48,
     .caption = "Exit", .font = Sans24, .tabOrder = 1, .handler = &TForm1::Button2Click},
    {.name = "TrackBar1", .role = TrackBar, .field = &TForm1::TrackBar1, .left = 56, .top = 670, .width = 393,
     .height = 39, .tabOrder = 2, .handler = &TForm1::TrackBar1Change,
     .track = {.orientation = Qt::Horizontal, .min = 1, .max = 1000, .position = 335, .frequency = 1, .pageSize = 2,
               .selStart = 0, .selEnd = 1000, .ticks = TickMarks::TopLeft}},
    {.name = "TrackBar2", .role = TrackBar, .field = &TForm1::TrackBar2, .left = 480, .top = 185, .width = 45,
     .height = 224, .tabOrder = 3, .handler = &TForm1::TrackBar2Change,
     .track = {.orientation = Qt::Vertical, .min = 16, .max = 40, .position = 16, .frequency = 2, .pageSize = 1,
               .selStart = 16, .selEnd = 40, .ticks = TickMarks::BottomRight}},
    {.name = "SpinEdit1", .role = SpinEdit, .field = &TForm1::SpinEdit1, .left = 248, .top = 33, .width = 49,
     .height = 39, .font = Sans24, .tabOrder = 4, .handler = &TForm1::SpinEdit1Change,
     .spin = {.min = 2, .max = 6, .value = 2}},
    {.name = "RadioGroup1", .role = RadioGroup, .field = &TForm1::RadioGroup1, .left = 192, .top = 480, .width = 92,
     .height = 121, .caption = "P-Scaling", .font = Sans13, .tabOrder = 5},
    {.name = "RadioButton1", .role = RadioButton, .field = &TForm1::RadioButton1, .left = 200, .top = 504,
     .width = 49, .height = 17, .caption = "1/2", .tabOrder = 6, .checked = true},
    {.name = "RadioButton2", .role = RadioButton, .field = &TForm1::RadioButton2, .left = 245, .top = 504,
     .width = 33, .height = 17, .caption = "2", .tabOrder = 7},
    {.name = "GroupBox1", .role = GroupBox, .field = &TForm1::GroupBox1, .left = 68, .top = 608, .width = 209,
     .height = 57, .caption = "Color palette", .font = Sans13, .tabOrder = 8},
    {.name = "CheckBox1", .role = CheckBox, .field = &TForm1::CheckBox1, .parent = "GroupBox1", .left = 16,
     .top = 24, .width = 41, .height = 17, .caption = "RED", .tabOrder = 0, .checked = true},
    {.name = "CheckBox2", .role = CheckBox, .field = &TForm1::CheckBox2, .parent = "GroupBox1", .left = 72,
     .top = 24, .width = 57, .height = 17, .caption = "GREEN", .tabOrder = 1, .checked = true},
    {.name = "CheckBox3", .role = CheckBox, .field = &TForm1::CheckBox3, .parent = "GroupBox1", .left = 144,
     .top = 24, .width = 57, .height = 17, .caption = "BLUE", .tabOrder = 2},
    {.name = "TrackBar3", .role = TrackBar, .field = &TForm1::TrackBar3, .left = 888, .top = 184, .width = 35,
     .height = 217, .tabOrder = 9, .handler = &TForm1::TrackBar3Change,
     .track = {.orientation = Qt::Vertical, .min = 8, .max = 32, .position = 16, .frequency = 2, .pageSize = 1,
               .selStart = 0, .selEnd = 0, .ticks = TickMarks::BottomRight}},
    {.name = "TrackBar4", .role = TrackBar, .field = &TForm1::TrackBar4, .left = 584, .top = 576, .width = 337,
     .height = 25, .tabOrder = 10, .handler = &TForm1::TrackBar4Change,
     .track = {.orientation = Qt::Horizontal, .min = 1, .max = 1000, .position = 270, .frequency = 1, .pageSize = 2,
               .selStart = 0, .selEnd = 0, .ticks = TickMarks::BottomRight}},
    {.name = "RadioGroup2", .role = RadioGroup, .field = &TForm1::RadioGroup2, .left = 704, .top = 424, .width = 81,
     .height = 73, .caption = "Z-Scaling", .font = Sans13, .tabOrder = 11},
    {.name = "RadioButton3", .role = RadioButton, .field = &TForm1::RadioButton3, .left = 712, .top = 440,
     .width = 41, .height = 25, .caption = "1/2", .tabOrder = 12},
    {.name = "RadioButton4", .role = RadioButton, .field = &TForm1::RadioButton4, .left = 752, .top = 440,
     .width = 25, .height = 25, .caption = "2", .tabOrder = 13},
    {.name = "GroupBox3", .role = GroupBox, .field = &TForm1::GroupBox3, .left = 592, .top = 520, .width = 209,
     .height = 49, .caption = "Color palette", .font = Sans13, .tabOrder = 14},
    {.name = "CheckBox7", .role = CheckBox, .field = &TForm1::CheckBox7, .parent = "GroupBox3", .left = 16,
     .top = 24, .width = 49, .height = 17, .caption = "RED", .tabOrder = 0, .checked = true},
    {.name = "CheckBox8", .role = CheckBox, .field = &TForm1::CheckBox8, .parent = "GroupBox3", .left = 72,
     .top = 24, .width = 73, .height = 17, .caption = "GREEN", .tabOrder = 1, .checked = true},
    {.name = "CheckBox9", .role = CheckBox, .field = &TForm1::CheckBox9, .parent = "GroupBox3", .left = 144,
     .top = 24, .width = 57, .height = 17, .caption = "BLUE", .tabOrder = 2},
    {.name = "RadioButton5", .role = RadioButton, .field = &TForm1::RadioButton5, .left = 200, .top = 528,
     .width = 41, .height = 17, .caption = "1/5", .tabOrder = 15},
    {.name = "RadioButton6", .role = RadioButton, .field = &TForm1::RadioButton6, .left = 245, .top = 528,
     .width = 33, .height = 17, .caption = "5", .tabOrder = 16},
    {.name = "RadioButton7", .role = RadioButton, .field = &TForm1::RadioButton7, .left = 200, .top = 552,
     .width = 41, .height = 17, .caption = "1/10", .tabOrder = 17},
    {.name = "RadioButton8", .role = RadioButton, .field = &TForm1::RadioButton8, .left = 245, .top = 552,
     .width = 36, .height = 17, .caption = "10", .tabOrder = 18},
    {.name = "RadioButton9", .role = RadioButton, .field = &TForm1::RadioButton9, .left = 224, .top = 576,
     .width = 49, .height = 17, .caption = "NO", .tabOrder = 19},
    {.name = "RadioButton10", .role = RadioButton, .field = &TForm1::RadioButton10, .left = 712, .top = 472,
     .width = 41, .height = 17, .caption = "1/5", .tabOrder = 20},
    {.name = "RadioButton11", .role = RadioButton, .field = &TForm1::RadioButton11, .left = 752, .top = 472,
     .width = 25, .height = 17, .caption = "5", .tabOrder = 21},
};

}  // namespace

// Hands out the whole table, 54 entries, as a read-only view of static storage. The view stays
// valid for the life of the program, and callers see the entries in table order. Initial state
// comes from the entries: RadioButton1 and CheckBox1, 2, 7 and 8 start checked, TrackBar1 starts
// at 335 of 1 to 1000, and TrackBar4 at 270.
std::span<const ControlDecl> Form1Controls()
{
    // The array converts to a span of its full length, so adding or removing an entry needs no
    // change here.
    return kControls;
}

}  // namespace vortane
