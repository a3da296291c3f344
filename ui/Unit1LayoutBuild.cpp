// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// Turns the layout table into controls: one loop over the table in creation order.

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <map>
#include <vector>

#include "ErrorBox.h"
#include "GroupFrame.h"
#include "PictureHolder.h"
#include "SpinEdit.h"
#include "Surface.h"
#include "Unit1Layout.h"
#include "WindowFonts.h"

namespace vortane {

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QRect Geometry(const ControlDecl& decl)
{
    return QRect(decl.left, decl.top, decl.width, decl.height);
}

// Runs a bound handler as the application runs every handler: an error that leaves it is
// shown in the application's error box and the program goes on.
void Invoke(TForm1& form, Handler handler)
{
    RunReportingErrors(&form, [&form, handler] { (form.*handler)(); });
}

// Binds a control's signal to its handler, when the layout gives it one.
template <class Widget, class Signal>
void Bind(TForm1& form, Widget* widget, Signal signal, Handler handler)
{
    if (handler) {
        QObject::connect(widget, signal, &form, [&form, handler] { Invoke(form, handler); });
    }
}

// The window's controls by name while the table is being built (group boxes are parents).
struct BuildContext {
    TForm1& form;
    Surface& surface;
    std::map<QString, QWidget*> widgets;
    // Widgets that take part in the Tab-key order: parent name ("" for the window), order.
    std::vector<std::tuple<QString, int, QWidget*>> tabStops;

    QWidget* ParentOf(const ControlDecl& decl)
    {
        return decl.parent ? widgets.at(Text(decl.parent)) : &surface;
    }
};

PaintedLabel* Create(BuildContext& ctx, const ControlDecl& decl, PaintedLabel*)
{
    std::optional<QColor> colour;
    if (decl.label.white) {
        colour = QColor(Qt::white);
    }
    return ctx.surface.AddPainted(std::make_unique<PaintedLabel>(Text(decl.name), Geometry(decl), Text(decl.caption),
                                                                 LayoutFont(decl.font), colour, decl.label.wordWrap));
}

PaintedBevel* Create(BuildContext& ctx, const ControlDecl& decl, PaintedBevel*)
{
    return ctx.surface.AddPainted(
        std::make_unique<PaintedBevel>(Text(decl.name), Geometry(decl), decl.bevel.shape, decl.bevel.style));
}

PictureHolder* Create(BuildContext& ctx, const ControlDecl& decl, PictureHolder*)
{
    auto* image = new PictureHolder(ctx.ParentOf(decl));  // owned by its parent
    image->setGeometry(Geometry(decl));
    return image;
}

QPushButton* Create(BuildContext& ctx, const ControlDecl& decl, QPushButton*)
{
    auto* button = new QPushButton(Text(decl.caption), ctx.ParentOf(decl));
    // Enter presses the button that has the focus, as Space does. Outside a dialog Qt does
    // that only for an auto-default button.
    button->setAutoDefault(true);
    Bind(ctx.form, button, &QPushButton::clicked, decl.handler);
    return button;
}

TrackBar* Create(BuildContext& ctx, const ControlDecl& decl, TrackBar*)
{
    auto* slider = new TrackBar(decl.track.orientation, ctx.ParentOf(decl));
    slider->setRange(decl.track.min, decl.track.max);
    slider->setValue(decl.track.position);
    slider->setTickInterval(decl.track.frequency);
    slider->setPageStep(decl.track.pageSize);
    slider->SetSelection(decl.track.selStart, decl.track.selEnd);
    slider->SetTickMarks(decl.track.ticks);
    Bind(ctx.form, slider, &QSlider::valueChanged, decl.handler);
    return slider;
}

SpinEdit* Create(BuildContext& ctx, const ControlDecl& decl, SpinEdit*)
{
    auto* spin = new SpinEdit(ctx.ParentOf(decl));
    spin->setRange(decl.spin.min, decl.spin.max);
    spin->setValue(decl.spin.value);
    Bind(ctx.form, spin, &QSpinBox::valueChanged, decl.handler);
    return spin;
}

QGroupBox* Create(BuildContext& ctx, const ControlDecl& decl, QGroupBox*)
{
    // Radio groups and group boxes are captioned frames; they take no focus themselves.
    auto* box = new GroupFrame(Text(decl.caption), ctx.ParentOf(decl));
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QRadioButton* Create(BuildContext& ctx, const ControlDecl& decl, QRadioButton*)
{
    // Siblings on the window: all radio buttons of the window form one exclusive group.
    auto* radio = new QRadioButton(Text(decl.caption), ctx.ParentOf(decl));
    radio->setAutoExclusive(true);
    radio->setChecked(decl.checked);
    return radio;
}

QCheckBox* Create(BuildContext& ctx, const ControlDecl& decl, QCheckBox*)
{
    auto* box = new QCheckBox(Text(decl.caption), ctx.ParentOf(decl));
    box->setTristate(false);
    box->setChecked(decl.checked);
    return box;
}

// What every real control gets from its declaration.
void Place(BuildContext& ctx, const ControlDecl& decl, QWidget* widget)
{
    widget->setObjectName(Text(decl.name));
    widget->setGeometry(Geometry(decl));
    widget->setFont(LayoutFont(decl.font).font);
    // A press on a control stays with it; only presses on the bare client area reach the window.
    widget->setAttribute(Qt::WA_NoMousePropagation);
    ctx.widgets[Text(decl.name)] = widget;
    if (decl.tabOrder >= 0) {
        ctx.tabStops.emplace_back(decl.parent ? Text(decl.parent) : QString(), decl.tabOrder, widget);
    }
}

void Place(BuildContext&, const ControlDecl&, PaintedControl*) {}

// The Tab-key sequence: the window's controls by their order, each group box's children
// taking the group box's place.
void SetTabOrder(BuildContext& ctx)
{
    const auto childrenOf = [&](const QString& parent) {
        std::vector<std::pair<int, QWidget*>> children;
        for (const auto& [owner, order, widget] : ctx.tabStops) {
            if (owner == parent) {
                children.emplace_back(order, widget);
            }
        }
        std::sort(children.begin(), children.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return children;
    };
    std::vector<QWidget*> chain;
    for (const auto& [order, widget] : childrenOf(QString())) {
        const auto nested = childrenOf(widget->objectName());
        if (nested.empty()) {
            chain.push_back(widget);
        }
        for (const auto& [childOrder, child] : nested) {
            chain.push_back(child);
        }
    }
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

}  // namespace

LabelFont LayoutFont(FontRef font)
{
    // Character heights of the layout's fonts with the line heights their labels were laid
    // out with.
    switch (font) {
    case FontRef::Window:
        return {SansFont(11), 13};
    case FontRef::Serif64:
        return {SerifFont(64), 73};
    case FontRef::Serif21:
        return {SerifFont(21), 23};
    case FontRef::Serif16:
        return {SerifFont(16), 19};
    case FontRef::Sans24:
        return {SansFont(24), 29};
    case FontRef::Sans19:
        return {SansFont(19), 24};
    case FontRef::Sans16:
        return {SansFont(16), 20};
    case FontRef::Sans13:
        return {SansFont(13), 16};
    case FontRef::Sans12:
        return {SansFont(12), 13};
    }
    return {SansFont(11), 13};
}

void BuildForm1Controls(TForm1& form, Surface& surface)
{
    BuildContext ctx{form, surface, {}, {}};
    for (const ControlDecl& decl : Form1Controls()) {
        std::visit(
            [&](auto field) {
                auto* control = Create(ctx, decl, form.*field);
                Place(ctx, decl, control);
                form.*field = control;
            },
            decl.field);
    }
    SetTabOrder(ctx);
}

namespace {

struct MenuDecl {
    const char* name;
    const char* caption;
    FieldOf<QMenu> field;
    std::vector<MenuItemDecl> items;
};

// No item has a shortcut key and no caption marks an access key.
const std::vector<MenuDecl>& Form1Menus()
{
    static const std::vector<MenuDecl> menus = {
        {"Files1",
         "File",
         &TForm1::Files1,
         {{.name = "SaveCtrS1",
           .caption = "Save ",
           .field = &TForm1::SaveCtrS1,
           .handler = &TForm1::SaveCtrS1Click},
          {.name = "SaveAs1", .caption = "Save As...", .field = &TForm1::SaveAs1, .handler = &TForm1::SaveAs1Click},
          {.name = "N1", .caption = "-", .field = &TForm1::N1},
          {.name = "Exit1", .caption = "Exit", .field = &TForm1::Exit1, .handler = &TForm1::Exit1Click}}},
        {"Edit1",
         "Edit",
         &TForm1::Edit1,
         {{.name = "Copy1", .caption = "Copy", .field = &TForm1::Copy1, .handler = &TForm1::Copy1Click}}},
        {"Help1",
         "Help",
         &TForm1::Help1,
         {{.name = "About1", .caption = "Comments", .field = &TForm1::About1, .handler = &TForm1::About1Click},
          {.name = "About2", .caption = "About...", .field = &TForm1::About2, .handler = &TForm1::About2Click}}},
    };
    return menus;
}

}  // namespace

void BuildForm1Menu(TForm1& form, QMenuBar& bar)
{
    for (const MenuDecl& menuDecl : Form1Menus()) {
        QMenu* menu = bar.addMenu(Text(menuDecl.caption));
        menu->setObjectName(Text(menuDecl.name));
        menu->menuAction()->setObjectName(Text(menuDecl.name));
        form.*menuDecl.field = menu;
        for (const MenuItemDecl& item : menuDecl.items) {
            QAction* action = Text(item.caption) == QLatin1String("-") ? menu->addSeparator()
                                                                       : menu->addAction(Text(item.caption));
            action->setObjectName(Text(item.name));
            action->setShortcuts({});
            Bind(form, action, &QAction::triggered, item.handler);
            form.*item.field = action;
        }
    }
}

}  // namespace vortane
