// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "GradientEditor.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ColourChoice.h"
#include "GradientStrip.h"
#include "OutputFile.h"

namespace vortane {

// Edits a private copy of a gradient in a dialog and hands it on only as a file. Each edit
// (AddStop, MoveStop, DeleteStop, RecolourStop) changes `gradient_.stops` and then calls Changed,
// which marks the copy unsaved, clears the message and rebuilds the list and preview through
// ShowStops, selecting the row the edit names. Apply saves through SaveTo when the copy is
// unsaved, getting the path from `askFile_`, and then emits Applied with `file_`. The two askers
// are plain functions that can be replaced before the dialog is used; an empty path from the file
// asker means no name was given.
GradientEditor::GradientEditor(const Gradient& gradient, const QString& file, QWidget* parent)
    : QDialog(parent), gradient_(gradient), file_(file), unsaved_(file.isEmpty())
{
    setWindowTitle(tr("Gradient"));
    askFile_ = [this] {
        return QFileDialog::getSaveFileName(this, tr("Save gradient"), file_.isEmpty() ? QStringLiteral("gradient.txt") : file_,
                                            tr("Gradient files (*.txt *.gradient);;All files (*)"));
    };
    askColour_ = [this](QColor now) { return QColorDialog::getColor(now, this, tr("Stop colour")); };

    auto* layout = new QVBoxLayout(this);
    preview = new QLabel;
    preview->setObjectName(QStringLiteral("gradientPreview"));
    preview->setFixedSize(kPreviewWidth, kPreviewHeight);
    preview->setFrameShape(QFrame::Box);
    layout->addWidget(preview);

    auto* middle = new QHBoxLayout;
    stops = new QListWidget;
    stops->setObjectName(QStringLiteral("stops"));
    stops->setIconSize(QSize(24, 12));
    middle->addWidget(stops, 1);
    auto* side = new QGridLayout;
    auto* positionLabel = new QLabel(tr("&Position"));
    position = new QLineEdit;
    position->setObjectName(QStringLiteral("stopPosition"));
    position->setToolTip(tr("From 0 to 1, at most 6 digits after the point; Enter moves the stop"));
    positionLabel->setBuddy(position);
    colour = new QPushButton(tr("&Colour..."));
    colour->setObjectName(QStringLiteral("stopColour"));
    add = new QPushButton(tr("&Add"));
    add->setObjectName(QStringLiteral("addStop"));
    remove = new QPushButton(tr("&Delete"));
    remove->setObjectName(QStringLiteral("deleteStop"));
    save = new QPushButton(tr("&Save as..."));
    save->setObjectName(QStringLiteral("saveGradient"));
    side->addWidget(positionLabel, 0, 0);
    side->addWidget(position, 0, 1);
    side->addWidget(colour, 1, 0, 1, 2);
    side->addWidget(add, 2, 0);
    side->addWidget(remove, 2, 1);
    side->addWidget(save, 3, 0, 1, 2);
    side->setRowStretch(4, 1);
    middle->addLayout(side);
    layout->addLayout(middle);
    message = new QLabel;
    message->setObjectName(QStringLiteral("editorMessage"));
    message->setWordWrap(true);
    layout->addWidget(message);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);

    // ShowStops sets the row after its signal blocker ends, so this also runs after each rebuild.
    // Delete is enabled only while more than kMinStops remain, the same limit DeleteStop enforces.
    connect(stops, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(gradient_.stops.size())) {
            position->setText(StopPositionText(gradient_.stops[static_cast<std::size_t>(row)].position));
        }
        remove->setEnabled(row >= 0 && gradient_.stops.size() > kMinStops);
    });
    connect(position, &QLineEdit::returnPressed, this, &GradientEditor::PositionEntered);
    connect(add, &QPushButton::clicked, this, &GradientEditor::AddStop);
    connect(remove, &QPushButton::clicked, this, [this] { DeleteStop(Selected()); });
    connect(colour, &QPushButton::clicked, this, [this] {
        const int index = Selected();
        if (index < 0) {
            return;
        }
        // Selected is a row of the list that ShowStops built from these stops, so once it is not
        // negative it indexes `gradient_.stops`.
        const QColor picked = askColour_(ToQColor(gradient_.stops[static_cast<std::size_t>(index)].colour));
        if (picked.isValid()) {
            RecolourStop(index, FromQColor(picked));
        }
    });
    connect(save, &QPushButton::clicked, this, [this] {
        const QString path = askFile_();
        if (!path.isEmpty()) {
            // SaveTo shows its own success message, so only its error text is put here.
            if (const auto problem = SaveTo(path)) {
                message->setText(*problem);
            }
        }
    });
    // OK closes only when Apply succeeds, so a refused name or a failed write keeps the dialog
    // open with its message. Any other button rejects.
    connect(buttons, &QDialogButtonBox::clicked, this, [this](QAbstractButton* button) {
        switch (buttons->standardButton(button)) {
        case QDialogButtonBox::Apply: Apply(); break;
        case QDialogButtonBox::Ok:
            if (Apply()) {
                accept();
            }
            break;
        default: reject(); break;
        }
    });
    ShowStops(0);
}

int GradientEditor::Selected() const
{
    return stops->currentRow();
}

void GradientEditor::Select(int index)
{
    stops->setCurrentRow(index);
}

void GradientEditor::ShowStops(int select)
{
    {
        // Clearing and refilling would otherwise report row changes against a half-built list.
        const QSignalBlocker quiet(stops);
        stops->clear();
        for (const GradientStop& stop : gradient_.stops) {
            QPixmap swatch(24, 12);
            swatch.fill(ToQColor(stop.colour));
            stops->addItem(new QListWidgetItem(QIcon(swatch),
                                               QStringLiteral("%1  %2").arg(StopPositionText(stop.position), ColourCode(stop.colour))));
        }
    }
    // The clamp keeps the selection in range, and -1 stays "none". For example, after the last of
    // four stops is deleted, DeleteStop asks for row 3, which is no longer a valid row, so here it
    // would become row 2.
    stops->setCurrentRow(std::clamp(select, -1, static_cast<int>(gradient_.stops.size()) - 1));
    preview->setPixmap(QPixmap::fromImage(GradientStripImage(gradient_, kPreviewWidth, kPreviewHeight)));
}

void GradientEditor::Changed(int select)
{
    // Any edit marks the copy unsaved, even a recolour to the same colour, so Apply will then save
    // before it emits.
    unsaved_ = true;
    message->clear();
    ShowStops(select);
}

int GradientEditor::AddStop()
{
    std::vector<GradientStop>& list = gradient_.stops;
    // A new stop needs a pair of neighbours, so fewer than two stops are refused as well as too
    // many.
    if (list.size() >= kMaxStops || list.size() < 2) {
        message->setText(tr("A gradient has at most %1 stops.").arg(kMaxStops));
        return -1;
    }
    const int selected = std::max(0, Selected());
    // The pair is the selected stop and its successor. When the last stop is selected, the pair is
    // the stop before it and the last. For example, with 5 stops and row 4 selected, `from` is 3.
    // With no selection, `from` is 0.
    const std::size_t from = std::min<std::size_t>(static_cast<std::size_t>(selected), list.size() - 2);
    const std::uint32_t a = list[from].position;
    const std::uint32_t b = list[from + 1].position;
    // The stops are sorted, so b >= a. A gap under 2 has no whole position strictly between them:
    // with a = 100 and b = 101 the stop is refused.
    if (b - a < 2) {
        message->setText(tr("No room between two stops at the same place: move one first."));
        return -1;
    }
    // Halving the difference cannot overflow: a = 0 and b = 65536 give 32768.
    const std::uint32_t middle = a + (b - a) / 2;
    // The colour the gradient has there now, from its table (entry i is at (i + 1/2) / entries).
    const GradientTable table = MakeGradientTable(gradient_);
    const auto entry = std::min<std::size_t>(static_cast<std::size_t>(middle) * kGradientEntries / kStopOne,
                                             kGradientEntries - 1);
    // Because a < middle < b, inserting right after `from` keeps the list sorted.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(from + 1), GradientStop{middle, table[entry]});
    Changed(static_cast<int>(from + 1));
    return static_cast<int>(from + 1);
}

int GradientEditor::MoveStop(int index, std::uint32_t to)
{
    std::vector<GradientStop>& list = gradient_.stops;
    if (index < 0 || index >= static_cast<int>(list.size()) || to > kStopOne) {
        return -1;
    }
    // The stop is taken out first so the search only sees the other stops, which are still in
    // order.
    GradientStop stop = list[static_cast<std::size_t>(index)];
    list.erase(list.begin() + index);
    stop.position = to;
    // upper_bound places the stop after any stops already at `to`. For example, with stops at 0,
    // 32768 and 65536, moving stop 0 to 32768 searches [32768, 65536] and inserts it at index 1.
    const auto at = std::upper_bound(list.begin(), list.end(), to,
                                     [](std::uint32_t value, const GradientStop& s) { return value < s.position; });
    const int moved = static_cast<int>(at - list.begin());
    list.insert(at, stop);
    Changed(moved);
    return moved;
}

bool GradientEditor::DeleteStop(int index)
{
    std::vector<GradientStop>& list = gradient_.stops;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return false;
    }
    // Both the out-of-range test and this limit leave the stops unchanged.
    if (list.size() <= kMinStops) {
        message->setText(tr("A gradient has at least %1 stops.").arg(kMinStops));
        return false;
    }
    list.erase(list.begin() + index);
    // The selection goes to the stop that took the deleted one's place, or to the new last stop
    // when the last one went.
    Changed(std::min(index, static_cast<int>(list.size()) - 1));
    return true;
}

bool GradientEditor::RecolourStop(int index, Colour colourOfStop)
{
    if (index < 0 || index >= static_cast<int>(gradient_.stops.size())) {
        return false;
    }
    gradient_.stops[static_cast<std::size_t>(index)].colour = colourOfStop;
    Changed(index);
    return true;
}

void GradientEditor::PositionEntered()
{
    const int index = Selected();
    // ParseMicro gives the value in millionths, and kMicro is 1 in millionths. Anything else fails
    // before any change is made.
    const std::optional<std::int64_t> micro = ParseMicro(position->text().trimmed().toStdString());
    if (index < 0 || !micro || *micro < 0 || *micro > kMicro) {
        message->setText(tr("A position is a decimal from 0 to 1 with at most 6 digits after the point."));
        return;
    }
    // To the nearest 1/65536, ties up, as the gradient file's reader rounds it.
    const auto to = static_cast<std::uint32_t>((*micro * kStopOne * 2 + kMicro) / (2 * kMicro));
    MoveStop(index, to);
}

std::optional<QString> GradientEditor::SaveTo(const QString& path)
{
    // An absolute path makes `file_` and the Applied signal name the file fully.
    const QString full = QFileInfo(path).absoluteFilePath();
    Gradient named = gradient_;
    // The file's comment line carries only the file name. After a save, `gradient_.name` holds the
    // full path instead.
    named.name = QFileInfo(full).fileName().toStdString();
    const QByteArray text = GradientFileText(named).toUtf8();
    // On failure `file_`, the name and the unsaved mark stay as they were, and the reason is
    // returned.
    if (const auto failure = WriteOutputFiles({OutputFile{QFile::encodeName(full), text}}, FifoWithoutReader::Fail)) {
        return tr("Cannot write %1: %2").arg(full, failure->reason);
    }
    file_ = full;
    gradient_.name = full.toStdString();
    unsaved_ = false;
    message->setText(tr("Saved %1").arg(full));
    return std::nullopt;
}

bool GradientEditor::Apply()
{
    // A copy opened without a file starts unsaved and so must be saved here. A saved copy is
    // applied from `file_` without being written again.
    if (unsaved_) {
        const QString path = askFile_();
        if (path.isEmpty()) {
            message->setText(tr("A picture names its gradient by its file: save it to use it."));
            return false;
        }
        if (const auto problem = SaveTo(path)) {
            message->setText(*problem);
            return false;
        }
    }
    emit Applied(file_);
    return true;
}

}  // namespace vortane
