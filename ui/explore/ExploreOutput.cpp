// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The explorer window's output and memory: paste and copy of exact command lines, Save Image
// through vortane-render, bookmarks, and the settings kept between runs.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>

#include "ClipboardImage.h"
#include "ExploreDrawing.h"
#include "ExplorePanel.h"
#include "ExploreWindow.h"
#include "PastedView.h"

namespace vortane {

namespace {

constexpr int kMaxSupersample = 8;
constexpr int kMaxSide = 65535;

QStringList Arguments(const std::vector<std::string>& words)
{
    QStringList arguments;
    for (const std::string& word : words) {
        arguments << QString::fromStdString(word);
    }
    return arguments;
}

}  // namespace

bool ExploreWindow::PasteView(const QString& text)
{
    const PastedPlace pasted = PlaceFromCommandLine(text, view_->Width(), view_->Height());
    if (!pasted.place) {
        ShowMessage(tr("Not a view: %1").arg(pasted.problem));
        return false;
    }
    pinned_.reset();
    returnTo_.reset();
    if (!view_->Go(*pasted.place)) {
        return false;
    }
    // The line's colouring too (the palette when it names none), so the view shows what the
    // renderer draws from it; Redraw colours the new place with it.
    {
        const QSignalBlocker quiet(panel_->colouring);
        panel_->colouring->setCurrentIndex(panel_->colouring->findData(static_cast<int>(pasted.colouring)));
    }
    Redraw();
    if (!pasted.note.isEmpty()) {
        ShowMessage(pasted.note);
    }
    return true;
}

void ExploreWindow::CopyView()
{
    const QString name = QStringLiteral("vortane-explore-%1.png")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const std::string line =
        PlaceCommandLine(view_->Place(), view_->Width(), view_->Height(), name.toStdString(), Colouring());
    CopyImageToClipboard(drawing_->Picture(), QString::fromStdString(line));
    ShowMessage(tr("Copied the picture and its command line."));
}

QString ExploreWindow::RendererProgram()
{
    // Installed side by side; in the build tree the renderer is in ../cli.
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {here + QStringLiteral("/vortane-render"), here + QStringLiteral("/../cli/vortane-render")}) {
        if (QFileInfo(candidate).isExecutable()) {
            return QFileInfo(candidate).canonicalFilePath();
        }
    }
    return QStandardPaths::findExecutable(QStringLiteral("vortane-render"));
}

void ExploreWindow::SaveImage()
{
    if (saving_ != nullptr) {
        ShowMessage(tr("A picture is being saved."));
        return;
    }
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Save Image"));
    auto* form = new QFormLayout(&dialog);
    auto* width = new QSpinBox;
    auto* height = new QSpinBox;
    auto* supersample = new QSpinBox;
    width->setObjectName(QStringLiteral("saveWidth"));
    height->setObjectName(QStringLiteral("saveHeight"));
    supersample->setObjectName(QStringLiteral("saveSupersample"));
    width->setRange(2, kMaxSide);
    height->setRange(2, kMaxSide);
    supersample->setRange(1, kMaxSupersample);
    width->setValue(view_->Width());
    height->setValue(view_->Height());
    auto* file = new QLineEdit(QDir::home().filePath(QStringLiteral("vortane-explore.png")));
    file->setObjectName(QStringLiteral("saveFile"));
    auto* browse = new QPushButton(tr("Browse..."));
    connect(browse, &QPushButton::clicked, &dialog, [&dialog, file] {
        const QString name = QFileDialog::getSaveFileName(&dialog, tr("Save Image"), file->text(), tr("PNG pictures (*.png)"));
        if (!name.isEmpty()) {
            file->setText(name);
        }
    });
    form->addRow(tr("Width (pixels)"), width);
    form->addRow(tr("Height (pixels)"), height);
    form->addRow(tr("Sub-pixels per side"), supersample);
    form->addRow(tr("File"), file);
    form->addRow(QString(), browse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // An absolute name: the renderer gets it as it is, never as something that looks like an option.
    QString path = QFileInfo(file->text()).absoluteFilePath();
    if (!path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".png");
    }
    const QString program = renderer_.isEmpty() ? RendererProgram() : renderer_;
    if (program.isEmpty()) {
        QMessageBox::warning(this, tr("Save Image"), tr("vortane-render was not found next to this program or on the PATH."));
        return;
    }
    // The view's own geometry at the chosen size: the same half-width, square pixels. The
    // arguments go to the program as they are, through no shell.
    QStringList arguments = Arguments(PlaceArguments(view_->Place(), width->value(), height->value(), Colouring()));
    if (supersample->value() > 1) {
        arguments << QStringLiteral("--supersample") << QString::number(supersample->value());
    }
    arguments << QStringLiteral("--quiet") << QStringLiteral("--image") << path;
    saving_ = new QProcess(this);
    saving_->setProcessChannelMode(QProcess::SeparateChannels);
    connect(saving_, &QProcess::finished, this, [this, path](int code, QProcess::ExitStatus status) {
        const QString errors = QString::fromLocal8Bit(saving_->readAllStandardError()).trimmed();
        saving_->deleteLater();
        saving_ = nullptr;
        if (status == QProcess::NormalExit && code == 0) {
            ShowMessage(tr("Saved %1").arg(path));
        } else {
            QMessageBox::warning(this, tr("Save Image"), tr("The picture was not saved.\n%1").arg(errors));
        }
    });
    connect(saving_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && saving_ != nullptr) {
            saving_->deleteLater();
            saving_ = nullptr;
            QMessageBox::warning(this, tr("Save Image"), tr("vortane-render could not be started."));
        }
    });
    ShowMessage(tr("Saving %1 ...").arg(path));
    saving_->start(program, arguments);
}

void ExploreWindow::AddBookmark(const QString& name)
{
    const QString line = QString::fromStdString(PlaceCommandLine(view_->Place(), view_->Width(), view_->Height(), "bookmark.png", Colouring()));
    bookmarks_.append(ExploreBookmark{name.isEmpty() ? tr("View %1").arg(bookmarks_.size() + 1) : name, line});
    RefreshBookmarks();
    SaveSettings();
}

void ExploreWindow::OpenBookmark(int index)
{
    if (index >= 0 && index < bookmarks_.size()) {
        PasteView(bookmarks_[index].line);
    }
}

void ExploreWindow::RefreshBookmarks()
{
    const QSignalBlocker quiet(panel_->bookmarks);
    panel_->bookmarks->clear();
    for (const ExploreBookmark& bookmark : bookmarks_) {
        panel_->bookmarks->addItem(bookmark.name);
    }
    panel_->bookmarks->setCurrentIndex(-1);
}

void ExploreWindow::LoadSettings()
{
    connect(panel_->paste, &QPushButton::clicked, this, [this] { PasteView(QApplication::clipboard()->text()); });
    connect(panel_->copy, &QPushButton::clicked, this, &ExploreWindow::CopyView);
    connect(panel_->save, &QPushButton::clicked, this, &ExploreWindow::SaveImage);
    connect(panel_->bookmark, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString name = QInputDialog::getText(this, tr("Bookmark"), tr("Name of the view"), QLineEdit::Normal,
                                                   tr("View %1").arg(bookmarks_.size() + 1), &ok);
        if (ok) {
            AddBookmark(name);
        }
    });
    connect(panel_->bookmarks, &QComboBox::activated, this, &ExploreWindow::OpenBookmark);

    restoreGeometry(settings_.value(QStringLiteral("window/geometry")).toByteArray());
    panel_->colouring->setCurrentIndex(settings_.value(QStringLiteral("view/colouring"), 0).toInt() == 1 ? 1 : 0);
    const int count = settings_.beginReadArray(QStringLiteral("bookmarks"));
    for (int i = 0; i < count; ++i) {
        settings_.setArrayIndex(i);
        bookmarks_.append(ExploreBookmark{settings_.value(QStringLiteral("name")).toString(),
                                          settings_.value(QStringLiteral("line")).toString()});
    }
    settings_.endArray();
    RefreshBookmarks();
    // The last view is read once the view has its size, by the first Redraw's caller.
    const QString line = settings_.value(QStringLiteral("view/line")).toString();
    if (!line.isEmpty()) {
        const PastedPlace last = PlaceFromCommandLine(line, view_->Width(), view_->Height());
        // Read at the view's first size; the place is the first of the history.
        if (last.place) {
            restored_ = view_->Restart(*last.place);
        }
    }
}

void ExploreWindow::SaveSettings()
{
    settings_.setValue(QStringLiteral("window/geometry"), saveGeometry());
    settings_.setValue(QStringLiteral("view/colouring"), panel_->colouring->currentIndex());
    settings_.setValue(QStringLiteral("view/line"),
                       QString::fromStdString(PlaceCommandLine(view_->Place(), view_->Width(), view_->Height(), "last.png")));
    settings_.beginWriteArray(QStringLiteral("bookmarks"), static_cast<int>(bookmarks_.size()));
    for (int i = 0; i < bookmarks_.size(); ++i) {
        settings_.setArrayIndex(i);
        settings_.setValue(QStringLiteral("name"), bookmarks_[i].name);
        settings_.setValue(QStringLiteral("line"), bookmarks_[i].line);
    }
    settings_.endArray();
    settings_.sync();
}

}  // namespace vortane
