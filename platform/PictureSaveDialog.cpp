// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PictureSaveDialog.h"

#include "PicturePreviewPane.h"

#include <QFileDialog>
#include <QGridLayout>

namespace vortane {

namespace {

constexpr QChar kPairSeparator = u'|';
constexpr QChar kPatternSeparator = u';';
constexpr int kFileListRow = 1;  // the row of the non-native dialog's grid that holds the list

// The description without a trailing "(...)" and the blanks before it.
QString DescriptionWithoutPatterns(const QString& description)
{
    const QString trimmed = description.trimmed();
    const qsizetype open = trimmed.lastIndexOf(u'(');
    if (open < 0 || !trimmed.endsWith(u')')) {
        return trimmed;
    }
    return trimmed.left(open).trimmed();
}

PicturePreviewPane* AddPreviewPane(QFileDialog& dialog)
{
    auto* pane = new PicturePreviewPane(&dialog);
    pane->setObjectName(QStringLiteral("PicturePreviewPane"));
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        grid->addWidget(pane, kFileListRow, grid->columnCount());
    } else if (dialog.layout() != nullptr) {
        dialog.layout()->addWidget(pane);
    }
    QObject::connect(&dialog, &QFileDialog::currentChanged, pane, &PicturePreviewPane::ShowFile);
    return pane;
}

}  // namespace

QStringList QtNameFilters(const QString& barSeparatedFilter)
{
    const QStringList parts = barSeparatedFilter.split(kPairSeparator);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns =
            parts.at(i + 1).split(kPatternSeparator, Qt::SkipEmptyParts);
        filters.append(DescriptionWithoutPatterns(parts.at(i)) + QStringLiteral(" (") +
                       patterns.join(u' ') + u')');
    }
    return filters;
}

PictureSaveDialog::PictureSaveDialog(QWidget* owner, const QString& filter)
    : owner_(owner), nameFilters_(QtNameFilters(filter))
{
}

bool PictureSaveDialog::Execute()
{
    QFileDialog dialog(owner_);
    // Qt's own dialog behaves the same on every desktop and can be driven by tests.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString());
    dialog.setNameFilters(nameFilters_);
    if (!nameFilters_.isEmpty()) {
        dialog.selectNameFilter(nameFilters_.first());
    }
    PicturePreviewPane* pane = AddPreviewPane(dialog);
    if (!fileName_.isEmpty()) {
        dialog.selectFile(fileName_);
        // The remembered name is the selection the dialog opens with, so the pane shows that
        // picture at once; the dialog reports no change of the current item for it.
        pane->ShowFile(fileName_);
    }

    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) {
        return false;
    }
    fileName_ = chosen.first();
    return true;
}

}  // namespace vortane
