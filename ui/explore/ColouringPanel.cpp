// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ColouringPanel.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>

#include "GradientFile.h"
#include "GradientStrip.h"

namespace vortane {

namespace {

// Drawn at the panel's strip size, which the gradient box also uses as its icon size, so the strip
// fills the item's icon.
QIcon StripIcon(const Gradient& gradient)
{
    return QIcon(QPixmap::fromImage(
        GradientStripImage(gradient, ColouringPanel::kStripWidth, ColouringPanel::kStripHeight)));
}

// The edit has no parent here; the form row it is added to takes it over.
QLineEdit* Field(const QString& name, const QString& tip)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setToolTip(tip);
    return edit;
}

// The item that opens a gradient file has no key.
const QString kFromFile;

}  // namespace

// The starting gradient is the built-in named sky. The lookup is dereferenced, so that built-in
// has to exist.
ColouringPanel::ColouringPanel(QFormLayout* form, QObject* parent)
    : QObject(parent), form_(form), gradient_(*BuiltinGradient("sky"))
{
    // The file and colour dialogs sit behind these members, parented to the panel's own window,
    // and every later request for a file or a colour goes through them.
    askFile_ = [this] {
        return QFileDialog::getOpenFileName(gradient->window(), tr("Gradient file"), QString(),
                                            tr("Gradient files (*.txt *.gradient);;All files (*)"));
    };
    askColour_ = [this](QColor colour) { return QColorDialog::getColor(colour, interior->window(), tr("Interior colour")); };

    // A row's label with its key to the row's first control.
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* caption = new QLabel(text);
        caption->setBuddy(buddy);
        // Every row caption goes into rows_ so that FollowKind can hide whole rows. The Shade
        // label sits inside the offset row and goes with it.
        rows_.push_back(caption);
        return caption;
    };
    gradient = new QComboBox;
    gradient->setObjectName(QStringLiteral("gradient"));
    gradient->setIconSize(QSize(kStripWidth, kStripHeight));
    for (const Gradient& builtin : BuiltinGradients()) {
        AddGradientItem(builtin, QString::fromStdString(builtin.name));
    }
    // The file item carries kFromFile as its data, which is how GradientPicked tells it apart. It
    // is added after the built-ins, so it starts last.
    gradient->addItem(tr("From file..."), kFromFile);
    editGradient = new QPushButton(tr("Edit..."));
    editGradient->setObjectName(QStringLiteral("editGradient"));
    // Tab focus only: clicking the button does not take the focus from the field being edited.
    editGradient->setFocusPolicy(Qt::TabFocus);
    auto* gradientRow = new QHBoxLayout;
    gradientRow->addWidget(gradient, 1);
    gradientRow->addWidget(editGradient);
    form->addRow(label(tr("&Gradient"), gradient), gradientRow);

    density = Field(QStringLiteral("density"),
                    tr("Smooth: counts per gradient cycle (linear) or doublings of the count (log); "
                       "distance: doublings of the distance in pixels over the gradient"));
    scale = new QComboBox;
    scale->setObjectName(QStringLiteral("densityScale"));
    scale->addItem(tr("Linear"), static_cast<int>(DensityScale::Linear));
    scale->addItem(tr("Log"), static_cast<int>(DensityScale::Log));
    auto* densityRow = new QHBoxLayout;
    densityRow->addWidget(density, 1);
    densityRow->addWidget(scale);
    form->addRow(label(tr("De&nsity"), density), densityRow);

    offset = Field(QStringLiteral("gradientOffset"), tr("The shift along the gradient, in cycles, from 0 up to 1"));
    shade = Field(QStringLiteral("shade"), tr("Smooth: darken within this many pixels of the set (0: no shading)"));
    auto* offsetRow = new QHBoxLayout;
    offsetRow->addWidget(offset, 1);
    auto* shadeLabel = new QLabel(tr("Shad&e"));
    shadeLabel->setBuddy(shade);
    offsetRow->addWidget(shadeLabel);
    offsetRow->addWidget(shade, 1);
    form->addRow(label(tr("Gradient o&ffset"), offset), offsetRow);

    interior = new QPushButton;
    interior->setObjectName(QStringLiteral("interior"));
    interior->setFocusPolicy(Qt::TabFocus);
    interior->setToolTip(tr("The colour of the points that reached the limit"));
    form->addRow(label(tr("&Interior"), interior), interior);

    // activated fires only when the user picks an item, so the setCurrentIndex calls elsewhere
    // never reach GradientPicked.
    connect(gradient, &QComboBox::activated, this, &ColouringPanel::GradientPicked);
    connect(scale, &QComboBox::activated, this, [this] {
        choice_.scale = static_cast<DensityScale>(scale->currentData().toInt());
        emit ChoiceChanged();
    });
    connect(density, &QLineEdit::returnPressed, this, [this] { FieldEntered(density, "density"); });
    connect(offset, &QLineEdit::returnPressed, this, [this] { FieldEntered(offset, "gradient-offset"); });
    connect(shade, &QLineEdit::returnPressed, this, [this] { FieldEntered(shade, "shade"); });
    connect(interior, &QPushButton::clicked, this, [this] {
        const Colour now = choice_.interior;
        const QColor picked = askColour_(ToQColor(now));
        if (!picked.isValid()) {
            return;
        }
        choice_.interior = FromQColor(picked);
        ShowInterior();
        emit ChoiceChanged();
    });
    ShowFields();
    // The panel starts in the palette kind: every gradient control is disabled and every row
    // hidden until FollowKind or ShowChoice is called with a gradient kind.
    FollowKind(ColouringKind::Palette);
}

// Inserts just before From file..., so that item stays last. With three built-ins and From file at
// index 3, a file goes in at 3 and From file moves to 4. While the constructor adds the built-ins,
// the file item does not exist yet, so they append.
int ColouringPanel::AddGradientItem(const Gradient& item, const QString& key)
{
    // Files go before "From file...", which stays last.
    const int at = gradient->findData(kFromFile) >= 0 ? gradient->findData(kFromFile) : gradient->count();
    // A built-in shows its name and a file shows only its file name; the full key stays as the
    // item's data and tooltip.
    const QString label = BuiltinGradient(item.name) ? QString::fromStdString(item.name) : QFileInfo(key).fileName();
    gradient->insertItem(at, StripIcon(item), label, key);
    gradient->setItemData(at, key, Qt::ToolTipRole);
    return at;
}

ColourChoice ColouringPanel::Choice(ColouringKind kind) const
{
    ColourChoice choice = choice_;
    choice.kind = kind;
    return choice;
}

void ColouringPanel::FollowKind(ColouringKind kind)
{
    // Only smooth and distance colouring use a gradient. The scale and shade apply to smooth
    // alone, so distance leaves them disabled while its rows stay shown.
    const bool gradientKind = kind == ColouringKind::Smooth || kind == ColouringKind::Distance;
    for (QWidget* control : std::initializer_list<QWidget*>{gradient, editGradient, density, offset, interior}) {
        control->setEnabled(gradientKind);
    }
    for (QWidget* row : rows_) {
        form_->setRowVisible(row, gradientKind);
    }
    scale->setEnabled(kind == ColouringKind::Smooth);
    shade->setEnabled(kind == ColouringKind::Smooth);
    // The density's default is the kind's own: the field shows it.
    ShowFields();
}

void ColouringPanel::ShowFields()
{
    // The enabled states set by FollowKind stand for the kind. Density on with scale off means
    // distance. Any other state, including the non-gradient kinds where both are off, shows the
    // smooth default.
    const ColourChoice shown = Choice(scale->isEnabled() || !density->isEnabled() ? ColouringKind::Smooth
                                                                                  : ColouringKind::Distance);
    density->setText(QString::fromStdString(MicroText(DensityMicro(shown))));
    offset->setText(QString::fromStdString(MicroText(choice_.offset)));
    shade->setText(QString::fromStdString(MicroText(choice_.shade)));
    // Putting the cursor at 0 keeps the start of a long number in view.
    for (QLineEdit* field : {density, offset, shade}) {
        field->setCursorPosition(0);
    }
    {
        // Blocked so that the box's signals do not report this sync as a change.
        const QSignalBlocker quiet(scale);
        scale->setCurrentIndex(scale->findData(static_cast<int>(choice_.scale)));
    }
    {
        const QSignalBlocker quiet(gradient);
        gradient->setCurrentIndex(shownGradient_);
    }
    ShowInterior();
}

void ColouringPanel::ShowInterior()
{
    const Colour colour = choice_.interior;
    QPixmap swatch(24, 12);
    swatch.fill(ToQColor(colour));
    interior->setIcon(QIcon(swatch));
    interior->setText(ColourCode(colour));
}

void ColouringPanel::FieldEntered(QLineEdit* field, const char* option)
{
    // The density's default depends on the kind; a density typed is the choice's own.
    const ColouringKind kind = scale->isEnabled() ? ColouringKind::Smooth : ColouringKind::Distance;
    ColourChoice next = Choice(kind);
    const std::string text = field->text().trimmed().toStdString();
    // A refused entry emits Refused and puts the stored values back in the fields, discarding the
    // typed text.
    if (const auto problem = SetColourOption(next, option, text)) {
        emit Refused(QString::fromStdString(*problem));
        ShowFields();
        return;
    }
    // The kind goes back to the stored one, so the comparison below sees only the option typed.
    // Entering an unchanged value emits nothing.
    next.kind = choice_.kind;
    if (next == choice_) {
        return;
    }
    choice_ = next;
    ShowFields();
    emit ChoiceChanged();
}

void ColouringPanel::GradientPicked(int index)
{
    const QString key = gradient->itemData(index).toString();
    if (key == kFromFile) {
        // Cancelling the dialog, or failing to load, puts the box back on the gradient shown
        // before. On success, LoadGradientFile has already moved it.
        const QString path = askFile_();
        if (path.isEmpty() || !LoadGradientFile(path)) {
            const QSignalBlocker quiet(gradient);
            gradient->setCurrentIndex(shownGradient_);
        }
        return;
    }
    // Any other item is looked up by its key; a failed lookup is reported and the selection
    // reverts.
    GradientRead read = FindGradient(key.toStdString());
    if (!read.gradient) {
        emit Refused(QString::fromStdString(read.error));
        const QSignalBlocker quiet(gradient);
        gradient->setCurrentIndex(shownGradient_);
        return;
    }
    gradient_ = std::move(*read.gradient);
    shownGradient_ = index;
    choice_.gradient = key.toStdString();
    emit ChoiceChanged();
}

bool ColouringPanel::LoadGradientFile(const QString& path)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    // The file's name stands in the view's command line: only a name the line can hold.
    ColourChoice named;
    // The path is checked as the gradient option before the file is read, so a path the view's
    // command line cannot hold is refused without opening the file.
    if (const auto problem = SetColourOption(named, "gradient", full.toStdString())) {
        emit Refused(QString::fromStdString(*problem));
        return false;
    }
    GradientRead read = ReadGradientFile(full.toStdString());
    if (!read.gradient) {
        emit Refused(QString::fromStdString(read.error));
        return false;
    }
    gradient_ = std::move(*read.gradient);
    // Loading a file already listed refreshes its strip from the contents just read, rather than
    // adding a second item.
    int index = gradient->findData(full);
    if (index >= 0) {
        gradient->setItemIcon(index, StripIcon(gradient_));
    } else {
        index = AddGradientItem(gradient_, full);
    }
    shownGradient_ = index;
    choice_.gradient = full.toStdString();
    ShowFields();
    emit ChoiceChanged();
    return true;
}

bool ColouringPanel::ShowChoice(const ColourChoice& choice, QString* problem)
{
    const std::string name = GradientName(choice);
    GradientRead read = FindGradient(name);
    if (!read.gradient) {
        if (problem != nullptr) {
            *problem = QString::fromStdString(read.error);
        }
        return false;
    }
    // When the choice names no gradient, the name GradientName resolved becomes the key, so the
    // box shows the gradient in use.
    const QString key = QString::fromStdString(choice.gradient.empty() ? name : choice.gradient);
    int index = gradient->findData(key);
    if (index < 0) {
        index = AddGradientItem(*read.gradient, key);
    }
    gradient_ = std::move(*read.gradient);
    shownGradient_ = index;
    choice_ = choice;
    // Nothing changes unless the gradient resolves. FollowKind then sets the enabled states and
    // rows for the kind and refreshes every field from the new choice.
    FollowKind(choice.kind);
    return true;
}

}  // namespace vortane
