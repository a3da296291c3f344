// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ExplorePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "ExploreAntialias.h"
#include "ColouringPanel.h"
#include "PictureDescription.h"

namespace vortane {

namespace {

// Creates a labelled line edit in the form and returns it so the constructor can keep the pointer.
// Because the field is a widget, addRow also makes the text's & letter a shortcut to the field,
// which the limit's row at 66 has to do by hand. The edit gets its parent once the form is
// installed in the panel's layout.
QLineEdit* Field(QFormLayout* form, const QString& label, const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    form->addRow(label, edit);
    return edit;
}

// Qt::TabFocus means a click does not take keyboard focus. A field being edited keeps the focus
// when a button is pressed, and the buttons are still reachable with Tab.
QPushButton* Button(const QString& text, const QString& name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

}  // namespace

// The order of the addWidget and addLayout calls sets the panel's order from top to bottom. Only
// Enter in the fields is connected here; the public pointers let the owner connect the buttons,
// boxes and actions.
ExplorePanel::ExplorePanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    plane = new QLabel;
    plane->setObjectName(QStringLiteral("plane"));
    layout->addWidget(plane);

    auto* form = new QFormLayout;
    degree = Field(form, tr("&Degree"), QStringLiteral("degree"));
    centreX = Field(form, tr("Centre &x"), QStringLiteral("centreX"));
    centreY = Field(form, tr("Centre &y"), QStringLiteral("centreY"));
    half = Field(form, tr("&Half-width"), QStringLiteral("half"));
    // The limit's row holds its switch to follow the depth, so the panel keeps its height.
    limit = new QLineEdit;
    limit->setObjectName(QStringLiteral("limit"));
    autoLimit = new QCheckBox(tr("Au&to"));
    autoLimit->setObjectName(QStringLiteral("autoLimit"));
    autoLimit->setToolTip(tr("The limit follows the depth: 100 down to a magnification of 100, then 100 x (decades / 2)^2"));
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(limit, 1);
    limitRow->addWidget(autoLimit);
    auto* limitLabel = new QLabel(tr("&Limit"));
    limitLabel->setBuddy(limit);  // Alt+L goes to the field, as the other labels' letters do
    form->addRow(limitLabel, limitRow);
    colors = Field(form, tr("Colour &offset"), QStringLiteral("colors"));
    channels = Field(form, tr("C&hannels (RGB)"), QStringLiteral("channels"));
    colouring = new QComboBox;
    colouring->setObjectName(QStringLiteral("colouring"));
    // Each item carries its ColouringKind as an int in its data. The kind is therefore read back
    // from currentData, not from the row's index or its translated text.
    colouring->addItem(tr("Palette"), static_cast<int>(ColouringKind::Palette));
    colouring->addItem(tr("Log bands"), static_cast<int>(ColouringKind::Log));
    colouring->addItem(tr("Smooth"), static_cast<int>(ColouringKind::Smooth));
    colouring->addItem(tr("Distance"), static_cast<int>(ColouringKind::Distance));
    form->addRow(tr("Colo&uring"), colouring);
    colours = new ColouringPanel(form, this);
    layout->addLayout(form);
    // All seven line edits raise the one FieldsEntered signal, so Enter in any of them lets the
    // receiver read every value through Fields(). The Auto box and the colouring choice are not
    // line edits and are not part of this.
    for (QLineEdit* edit : {degree, centreX, centreY, half, limit, colors, channels}) {
        connect(edit, &QLineEdit::returnPressed, this, &ExplorePanel::FieldsEntered);
    }

    auto* navigation = new QGridLayout;
    back = Button(tr("Back"), QStringLiteral("back"));
    forward = Button(tr("Forward"), QStringLiteral("forward"));
    home = Button(tr("Home"), QStringLiteral("home"));
    stop = Button(tr("Stop"), QStringLiteral("stop"));
    navigation->addWidget(back, 0, 0);
    navigation->addWidget(forward, 0, 1);
    navigation->addWidget(home, 1, 0);
    navigation->addWidget(stop, 1, 1);
    layout->addLayout(navigation);

    julia = new QLabel;
    julia->setObjectName(QStringLiteral("julia"));
    // A fixed square of kJuliaSide (200) pixels, so the picture drawn for it can be made at that
    // size.
    julia->setFixedSize(kJuliaSide, kJuliaSide);
    julia->setFrameShape(QFrame::Box);
    layout->addWidget(julia, 0, Qt::AlignHCenter);
    parameter = new QLabel;
    parameter->setObjectName(QStringLiteral("parameter"));
    parameter->setWordWrap(true);
    parameter->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the longest parameter line from the start ("Pinned: c = " and two exact
    // decimals of up to 21 digits wrap onto two lines), so that the buttons below stay where
    // they are when the first point is shown.
    parameter->setFixedHeight(2 * parameter->fontMetrics().lineSpacing() + 2 * parameter->margin());
    layout->addWidget(parameter);
    openJulia = Button(tr("Open Julia plane"), QStringLiteral("openJulia"));
    // The choice of antialiasing names itself, so it shares this row and the panel keeps its height.
    antialias = MakeAntialiasChoice();
    auto* juliaRow = new QHBoxLayout;
    // Both widgets have stretch 1, so the Julia button and the antialiasing choice split the row's
    // width equally.
    juliaRow->addWidget(openJulia, 1);
    juliaRow->addWidget(antialias, 1);
    layout->addLayout(juliaRow);

    auto* output = new QGridLayout;
    save = Button(tr("Save Image..."), QStringLiteral("save"));
    copy = Button(tr("Copy"), QStringLiteral("copy"));
    paste = Button(tr("Paste View"), QStringLiteral("paste"));
    bookmark = Button(tr("Bookmark"), QStringLiteral("bookmark"));
    output->addWidget(save, 0, 0);
    output->addWidget(copy, 0, 1);
    output->addWidget(paste, 1, 0);
    output->addWidget(bookmark, 1, 1);
    layout->addLayout(output);
    bookmarks = new QComboBox;
    bookmarks->setObjectName(QStringLiteral("bookmarks"));
    // The placeholder shows while no bookmark is selected, that is while currentIndex is -1.
    bookmarks->setPlaceholderText(tr("Bookmarks"));
    // The bookmark file's commands in a menu beside the list, in the list's row.
    auto* files = new QToolButton;
    files->setObjectName(QStringLiteral("bookmarkFiles"));
    files->setText(tr("File"));
    files->setToolTip(tr("Import or export bookmarks as a file of command lines"));
    // InstantPopup opens the menu on any click, since the button has no action of its own.
    files->setPopupMode(QToolButton::InstantPopup);
    files->setFocusPolicy(Qt::TabFocus);
    // Parented to the tool button, so the menu is deleted with it.
    auto* menu = new QMenu(files);
    importBookmarks = menu->addAction(tr("Import..."));
    exportBookmarks = menu->addAction(tr("Export..."));
    files->setMenu(menu);
    auto* bookmarkRow = new QHBoxLayout;
    bookmarkRow->addWidget(bookmarks, 1);
    bookmarkRow->addWidget(files);
    layout->addLayout(bookmarkRow);
    // The stretch takes any extra height below the last row, so the rows stay packed at the top.
    layout->addStretch(1);
    // 200 + 120 = 320 logical pixels, wide enough for the Julia pane with the margins and the
    // form's labels beside their fields.
    setFixedWidth(kJuliaSide + 120);
}

void ExplorePanel::ShowPlace(const ExplorePlace& place)
{
    const ExploreFields fields = FieldsOf(place);
    degree->setText(QString::fromStdString(fields.degree));
    centreX->setText(QString::fromStdString(fields.x));
    centreY->setText(QString::fromStdString(fields.y));
    half->setText(QString::fromStdString(fields.half));
    limit->setText(QString::fromStdString(fields.limit));
    colors->setText(QString::fromStdString(fields.colors));
    channels->setText(QString::fromStdString(fields.channels));
    // setText leaves the cursor at the end, which would scroll long numbers to their last digits.
    // Moving the cursor to 0 shows each value from its start.
    for (QLineEdit* edit : {degree, centreX, centreY, half, limit, colors, channels}) {
        edit->setCursorPosition(0);
    }
    // In the P plane the view is of the parameter c itself. In any other plane, c is fixed by the
    // place and is shown as px, py in exact decimals.
    if (place.plane == PlaneKind::P) {
        plane->setText(tr("P plane (parameter c)"));
    } else {
        plane->setText(tr("Z plane, c = %1, %2")
                           .arg(QString::fromStdString(ExactDecimal(place.px)), QString::fromStdString(ExactDecimal(place.py))));
    }
    // One button both opens the Julia plane and returns from it, so its text follows the plane
    // shown.
    openJulia->setText(place.plane == PlaneKind::P ? tr("Open Julia plane") : tr("Back to P plane"));
}

ExploreFields ExplorePanel::Fields() const
{
    // Returns the raw, trimmed texts without parsing them. Spaces around a typed or pasted number
    // are dropped. The initialisers follow the same order as ShowPlace's fields: degree, x, y,
    // half, limit, colors, channels.
    return ExploreFields{degree->text().trimmed().toStdString(),   centreX->text().trimmed().toStdString(),
                         centreY->text().trimmed().toStdString(),  half->text().trimmed().toStdString(),
                         limit->text().trimmed().toStdString(),    colors->text().trimmed().toStdString(),
                         channels->text().trimmed().toStdString()};
}

}  // namespace vortane
