// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The explorer window's output and memory: paste and copy of exact command lines, Save Image
// through vortane-render, bookmarks, and the settings kept between runs.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "ClipboardImage.h"
#include "ExploreAntialias.h"
#include "ColouringPanel.h"
#include "ExploreColourLine.h"
#include "ExploreDrawing.h"
#include "ExplorePanel.h"
#include "ExploreSaveDialog.h"
#include "ExploreWindow.h"
#include "PastedView.h"
#include "PictureDescription.h"
#include "ScreenPlacement.h"

namespace vortane {

namespace {

QStringList Arguments(const std::vector<std::string>& words)
{
    QStringList arguments;
    for (const std::string& word : words) {
        arguments << QString::fromStdString(word);
    }
    return arguments;
}

// The most bookmarks kept, and the longest name and command line read from the settings: far
// more than anyone keeps or the window writes (a command line has a few hundred characters),
// and few enough that a damaged file cannot make the window read or list without end.
constexpr int kMaxBookmarks = 1000;
constexpr int kMaxBookmarkName = 200;
constexpr int kMaxLine = 4096;

// The array indices of the bookmarks the settings really hold, in order, at most
// kMaxBookmarks: the stored size is only an upper bound (a damaged file may claim
// 2147483647 entries and hold one).
QList<int> BookmarkEntries(QSettings& settings)
{
    const int claimed = settings.beginReadArray(QStringLiteral("bookmarks"));
    settings.endArray();
    settings.beginGroup(QStringLiteral("bookmarks"));
    const QStringList groups = settings.childGroups();
    settings.endGroup();
    QList<int> entries;
    for (const QString& group : groups) {
        bool number = false;
        const int index = group.toInt(&number) - 1;  // stored from 1
        if (number && index >= 0 && index < claimed) {
            entries.append(index);
        }
    }
    std::sort(entries.begin(), entries.end());
    if (entries.size() > kMaxBookmarks) {
        entries.resize(kMaxBookmarks);
    }
    return entries;
}

}  // namespace

bool ExploreWindow::PasteView(const QString& text)
{
    const PastedColouredPlace read = ColouredPlaceFromCommandLine(text, view_->Width(), view_->Height());
    const PastedPlace& pasted = read.pasted;
    if (!pasted.place) {
        ShowMessage(tr("Not a view: %1").arg(pasted.problem));
        return false;
    }
    pinned_.reset();
    returnTo_.reset();
    // The line's colouring (its gradient file read first: one that cannot be read leaves
    // the view as it was).
    QString problem;
    if (!panel_->colours->ShowChoice(read.choice, &problem)) {
        ShowMessage(tr("Not a view: %1").arg(problem));
        return false;
    }
    if (!view_->Go(*pasted.place)) {
        return false;
    }
    // The line's own limit stays: it draws the picture the line names.
    {
        const QSignalBlocker quiet(panel_->autoLimit);
        panel_->autoLimit->setChecked(false);
    }
    // The line's colouring too (the palette when it names none), so the view shows what the
    // renderer draws from it; Redraw colours the new place with it.
    {
        const QSignalBlocker quiet(panel_->colouring);
        panel_->colouring->setCurrentIndex(panel_->colouring->findData(static_cast<int>(read.choice.kind)));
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
        ColouredCommandLine(view_->Place(), view_->Width(), view_->Height(), name.toStdString(), ColourChoiceNow());
    // Only an exact picture is copied: while the view is still being drawn (or was stopped),
    // the picture holds preview blocks or the moved picture of the view before, so the line
    // alone goes to the clipboard.
    if (!drawing_->Complete()) {
        QApplication::clipboard()->setText(QString::fromStdString(line));
        ShowMessage(tr("Copied the command line; the picture is not drawn yet."));
        return;
    }
    // The antialiased picture only once complete, with the sub-pixels in its line, so that
    // the line draws again exactly what was copied; else the plain exact picture.
    if (antialias_->Complete()) {
        const int k = antialias_->Supersample();
        CopyImageToClipboard(antialias_->Picture(),
                             QString::fromStdString(line) + QStringLiteral(" --supersample %1").arg(k));
        ShowMessage(tr("Copied the antialiased picture (%1x%1 sub-pixels) and its command line.").arg(k));
        return;
    }
    CopyImageToClipboard(drawing_->Picture(), QString::fromStdString(line));
    if (antialias_->Busy()) {
        ShowMessage(tr("Copied the picture without sub-pixels and its command line: the antialiased one is not complete yet."));
    } else {
        ShowMessage(tr("Copied the picture and its command line."));
    }
}

QString ExploreWindow::RendererProgram()
{
    return RendererProgram(QCoreApplication::applicationDirPath());
}

QString ExploreWindow::RendererProgram(const QString& here)
{
    // Installed side by side; in the build tree this program is build/ui/explore/vortane-explore
    // and the renderer build/cli/vortane-render.
    for (const QString& candidate : {here + QStringLiteral("/vortane-render"), here + QStringLiteral("/../../cli/vortane-render")}) {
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
    const ExplorePlace home = HomePlace(view_->Place(), view_->Width(), view_->Height());
    const bool haveFfmpeg = !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
    ExploreSaveDialog dialog(view_->Width(), view_->Height(), QString::fromStdString(ExactDecimal(home.half)), haveFfmpeg,
                             this);
    // The picture offered is the one shown once it is exact: the antialiased one's sub-pixels
    // when it is complete, none while its pass runs (the plain exact picture is the one done).
    if (auto* subPixels = dialog.findChild<QSpinBox*>(QStringLiteral("saveSupersample")); subPixels != nullptr) {
        if (antialias_->Complete()) {
            subPixels->setValue(antialias_->Supersample());
            subPixels->setToolTip(tr("%1x%1, as the view's antialiased picture").arg(antialias_->Supersample()));
        } else if (antialias_->Busy()) {
            subPixels->setToolTip(tr("1: the view's antialiased picture is not complete yet"));
        }
    }
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const SaveChoice choice = dialog.Choice();
    // An absolute name: the renderer gets it as it is, never as something that looks like an option.
    QString path = QFileInfo(choice.file).absoluteFilePath();
    if (!path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".png");
    }
    if (choice.film && QFileInfo(path).fileName().contains(QLatin1Char('%'))) {
        QMessageBox::warning(this, tr("Save Image"), tr("A film's name may not contain '%': its frames are numbered by it."));
        return;
    }
    const QString program = renderer_.isEmpty() ? RendererProgram() : renderer_;
    if (program.isEmpty()) {
        QMessageBox::warning(this, tr("Save Image"), tr("vortane-render was not found next to this program or on the PATH."));
        return;
    }
    // The view's own geometry and colouring at the chosen size: the same half-width, square
    // pixels. The arguments go to the program as they are, through no shell.
    QStringList arguments = Arguments(ColouredArguments(view_->Place(), choice.width, choice.height, ColourChoiceNow()));
    if (choice.supersample > 1) {
        arguments << QStringLiteral("--supersample") << QString::number(choice.supersample);
    }
    arguments << QStringLiteral("--quiet");
    QString target = path;
    savingFrames_ = 0;
    if (choice.film) {
        target = FilmFramePattern(path);
        savingFrames_ = choice.frames;
        savingPattern_ = target;
        // The manifest (each frame's exact half-widths) beside the frames, named as the film.
        arguments << QStringLiteral("--frames") << QString::number(choice.frames) << QStringLiteral("--manifest")
                  << path.left(path.size() - 4) + QStringLiteral(".manifest");
        if (!choice.zoomFrom.isEmpty()) {
            arguments << QStringLiteral("--zoom-from=%1").arg(choice.zoomFrom);
        }
        if (!choice.video.isEmpty()) {
            arguments << QStringLiteral("--video") << QFileInfo(choice.video).absoluteFilePath() << QStringLiteral("--fps")
                      << QString::number(choice.fps);
        }
    }
    arguments << QStringLiteral("--image") << target;
    StartSaving(program, arguments, choice.film ? tr("the film %1").arg(target) : path);
}

void ExploreWindow::StartSaving(const QString& program, const QStringList& arguments, const QString& what)
{
    saving_ = new QProcess(this);
    saving_->setProcessChannelMode(QProcess::SeparateChannels);
    const auto done = [this] {
        saving_->deleteLater();
        saving_ = nullptr;
        savingTimer_->stop();
        saveProgress_->hide();
        stopSaving_->hide();
    };
    connect(saving_, &QProcess::finished, this, [this, what, done](int code, QProcess::ExitStatus status) {
        const QString errors = QString::fromLocal8Bit(saving_->readAllStandardError()).trimmed();
        const bool stopped = savingStopped_;
        done();
        if (stopped) {
            ShowMessage(tr("Stopped saving %1.").arg(what));
        } else if (status == QProcess::NormalExit && code == 0) {
            ShowMessage(tr("Saved %1").arg(what));
        } else {
            QMessageBox::warning(this, tr("Save Image"), tr("The picture was not saved.\n%1").arg(errors));
        }
    });
    connect(saving_, &QProcess::errorOccurred, this, [this, done](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && saving_ != nullptr) {
            done();
            QMessageBox::warning(this, tr("Save Image"), tr("vortane-render could not be started."));
        }
    });
    savingStopped_ = false;
    // A film shows its frames done; a picture, that it is being made.
    saveProgress_->setRange(0, savingFrames_);
    saveProgress_->setValue(0);
    saveProgress_->show();
    stopSaving_->show();
    if (savingFrames_ > 0) {
        savingTimer_->start();
    }
    ShowMessage(tr("Saving %1 ...").arg(what));
    saving_->start(program, arguments);
}

void ExploreWindow::ShowSavingProgress()
{
    // The renderer writes each frame under a temporary name and renames it once complete:
    // a frame whose name exists is done.
    int written = 0;
    while (written < savingFrames_ &&
           QFileInfo::exists(QString(savingPattern_).replace(QStringLiteral("%04d"),
                                                             QStringLiteral("%1").arg(written, 4, 10, QLatin1Char('0'))))) {
        ++written;
    }
    saveProgress_->setValue(written);
    ShowMessage(tr("Saving the film: %1 of %2 frames").arg(written).arg(savingFrames_));
}

void ExploreWindow::StopSaving()
{
    if (saving_ != nullptr) {
        // SIGTERM: the renderer ends at once and leaves no temporary file (finished frames stay).
        savingStopped_ = true;
        saving_->terminate();
    }
}

void ExploreWindow::AddBookmark(const QString& name)
{
    if (bookmarks_.size() >= kMaxBookmarks) {
        ShowMessage(tr("The list of bookmarks is full (%1).").arg(kMaxBookmarks));
        return;
    }
    const QString line = QString::fromStdString(
        ColouredCommandLine(view_->Place(), view_->Width(), view_->Height(), "bookmark.png", ColourChoiceNow()));
    bookmarks_.append(ExploreBookmark{name.isEmpty() ? tr("View %1").arg(bookmarks_.size() + 1) : name.left(kMaxBookmarkName), line});
    RefreshBookmarks();
    SaveSettings();
}

void ExploreWindow::OpenBookmark(int index)
{
    if (index >= 0 && index < bookmarks_.size()) {
        PasteView(bookmarks_[index].line);
    }
}

bool ExploreWindow::ExportBookmarks(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ShowMessage(tr("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    QByteArray text = "# Bookmarks of vortane-explore: each view's name, then its vortane-render command line.\n";
    for (const ExploreBookmark& bookmark : bookmarks_) {
        // A name is one line of the file, whatever a damaged settings file gave it.
        QString name = bookmark.name;
        name.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        text += "# " + name.toUtf8() + '\n' + bookmark.line.toUtf8() + '\n';
    }
    if (file.write(text) != text.size() || !file.commit()) {
        ShowMessage(tr("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    ShowMessage(tr("Exported %n bookmark(s) to %1.", nullptr, static_cast<int>(bookmarks_.size())).arg(path));
    return true;
}

int ExploreWindow::ImportBookmarks(const QString& path)
{
    // Outside input: only a regular file (a FIFO or device could block or never end), of a
    // bounded size, each line bounded as the settings' are.
    constexpr qint64 kMaxFile = 4 << 20;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxFile) {
        ShowMessage(tr("Not a bookmark file: %1 (a regular file of at most 4 MiB).").arg(path));
        return 0;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(tr("Cannot read %1: %2").arg(path, file.errorString()));
        return 0;
    }
    const QByteArray bytes = file.read(kMaxFile + 1);
    if (bytes.size() > kMaxFile) {
        ShowMessage(tr("Not a bookmark file: %1 (a regular file of at most 4 MiB).").arg(path));
        return 0;
    }
    int added = 0;
    int lineNumber = 0;
    QStringList refused;
    QString name;
    for (const QByteArray& raw : bytes.split('\n')) {
        ++lineNumber;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty()) {
            continue;
        }
        if (line.startsWith(QLatin1Char('#'))) {
            name = line.mid(1).trimmed().left(kMaxBookmarkName);
            continue;
        }
        if (bookmarks_.size() >= kMaxBookmarks) {
            refused << tr("%1 (the list is full)").arg(lineNumber);
            break;
        }
        if (line.size() > kMaxLine || !ColouredPlaceFromCommandLine(line, view_->Width(), view_->Height()).pasted.place) {
            refused << QString::number(lineNumber);
            name.clear();
            continue;
        }
        bookmarks_.append(ExploreBookmark{name.isEmpty() ? tr("View %1").arg(bookmarks_.size() + 1) : name, line});
        name.clear();
        ++added;
    }
    RefreshBookmarks();
    SaveSettings();
    if (refused.isEmpty()) {
        ShowMessage(tr("Imported %n bookmark(s).", nullptr, added));
    } else {
        ShowMessage(tr("Imported %n bookmark(s); line(s) %1 are no view.", nullptr, added).arg(refused.join(QStringLiteral(", "))));
    }
    return added;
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
    connect(panel_->exportBookmarks, &QAction::triggered, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, tr("Export bookmarks"), QStringLiteral("bookmarks.txt"),
                                                          tr("Bookmark files (*.txt);;All files (*)"));
        if (!path.isEmpty()) {
            ExportBookmarks(path);
        }
    });
    connect(panel_->importBookmarks, &QAction::triggered, this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, tr("Import bookmarks"), QString(), tr("Bookmark files (*.txt);;All files (*)"));
        if (!path.isEmpty()) {
            ImportBookmarks(path);
        }
    });

    // The settings file is outside input: every value is bounded before it is used.
    if (restoreGeometry(settings_.value(QStringLiteral("window/geometry")).toByteArray())) {
        // Bounded now, so that the window is never made at the size read, and again once shown,
        // with the frame the window system gives it.
        KeepOnScreen();
        keepOnScreenAtShow_ = true;
    }
    // The colouring: its kind's index, and the words of the whole choice (a gradient file that
    // can no longer be read leaves the default gradient).
    {
        const int kind = settings_.value(QStringLiteral("view/colouring"), 0).toInt();
        panel_->colouring->setCurrentIndex(kind >= 0 && kind < panel_->colouring->count() ? kind : 0);
        const QString words = settings_.value(QStringLiteral("view/colourWords")).toString();
        std::string error;
        const std::optional<ColourChoice> kept =
            words.size() <= kMaxLine ? ReadColourChoiceWords(words.toStdString(), &error) : std::nullopt;
        if (kept) {
            ColourChoice choice = *kept;
            choice.kind = static_cast<ColouringKind>(panel_->colouring->currentData().toInt());
            panel_->colours->ShowChoice(choice);
        }
        panel_->colours->FollowKind(static_cast<ColouringKind>(panel_->colouring->currentData().toInt()));
    }
    {
        const QSignalBlocker quiet(panel_->antialias);
        panel_->antialias->setCurrentIndex(
            panel_->antialias->findData(AntialiasChoiceOf(settings_.value(QStringLiteral("view/antialias"), 1).toInt())));
    }
    const QList<int> entries = BookmarkEntries(settings_);
    settings_.beginReadArray(QStringLiteral("bookmarks"));
    for (const int entry : entries) {
        settings_.setArrayIndex(entry);
        const QString name = settings_.value(QStringLiteral("name")).toString().left(kMaxBookmarkName);
        const QString line = settings_.value(QStringLiteral("line")).toString();
        if (line.size() <= kMaxLine) {
            bookmarks_.append(ExploreBookmark{name, line});
        }
    }
    settings_.endArray();
    RefreshBookmarks();
    // The limit follows the depth unless the kept view has a limit of its own (an earlier run
    // that did not keep the choice, or one that turned it off).
    {
        const QSignalBlocker quiet(panel_->autoLimit);
        const bool keptView = !settings_.value(QStringLiteral("view/line")).toString().isEmpty();
        panel_->autoLimit->setChecked(settings_.value(QStringLiteral("view/limitFollowsDepth"), !keptView).toBool());
    }
    // The last view is read once the view has its size, by the first Redraw's caller.
    const QString line = settings_.value(QStringLiteral("view/line")).toString();
    if (!line.isEmpty() && line.size() <= kMaxLine) {
        const PastedPlace last = ColouredPlaceFromCommandLine(line, view_->Width(), view_->Height()).pasted;
        // Read at the view's first size; the place is the first of the history.
        if (last.place) {
            restored_ = view_->Restart(*last.place);
            // The size the view was shown at, from the line's own --size WxH: resizes keep the
            // region seen then, so the window at its kept size shows the kept view exactly.
            const QRegularExpressionMatch size =
                QRegularExpression(QStringLiteral(" --size ([0-9]{1,5})x([0-9]{1,5}) ")).match(line);
            restoredRegion_ = restored_ && size.hasMatch() &&
                              view_->KeepRegionOf(size.captured(1).toInt(), size.captured(2).toInt());
        }
    }
}

void ExploreWindow::KeepOnScreen()
{
    if (isMaximized() || isFullScreen()) {
        return;  // the window system gives such a window its screen's size
    }
    const QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    // The window frame's margins once the window is shown (none known before).
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    const QSize room = available.size().shrunkBy(frame);
    const QSize size = this->size().boundedTo(room);
    if (size != this->size()) {
        resize(size);
    }
    const QSize frameSize = this->size().grownBy(frame);
    if (!available.contains(QRect(pos(), frameSize))) {
        move(PlacedFrame(frameSize, available));
    }
}

void ExploreWindow::SaveSettings()
{
    settings_.setValue(QStringLiteral("window/geometry"), saveGeometry());
    settings_.setValue(QStringLiteral("view/colouring"), panel_->colouring->currentIndex());
    settings_.setValue(QStringLiteral("view/colourWords"),
                       QString::fromStdString(ColourChoiceWords(panel_->colours->Choice(ColouringKind::Smooth))));
    settings_.setValue(QStringLiteral("view/limitFollowsDepth"), panel_->autoLimit->isChecked());
    settings_.setValue(QStringLiteral("view/antialias"), AntialiasChoice());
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
