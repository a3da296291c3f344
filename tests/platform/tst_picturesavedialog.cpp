// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PictureSaveDialog.h"
#include "TestPicture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using vortane::kPictureSaveFilter;
using vortane::PictureSaveDialog;
using vortane::QtNameFilters;
using vortane::test::MakeTestPicture;

namespace {

const QStringList kQtPictureFilters = {
    QStringLiteral("All (*.bmp *.ico *.emf *.wmf)"), QStringLiteral("Bitmaps (*.bmp)"),
    QStringLiteral("Icons (*.ico)"), QStringLiteral("Enhanced Metafiles (*.emf)"),
    QStringLiteral("Metafiles (*.wmf)")};

QLineEdit* NameField(QFileDialog* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Once the save dialog is open, runs `inspect` on it and then cancels it if it is still open,
// so a failed check inside `inspect` cannot leave the test waiting on a modal dialog.
void WhenDialogOpens(std::function<void(QFileDialog*)> inspect)
{
    QTimer::singleShot(0, [inspect] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        inspect(dialog);
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
}

// Types a name into the name field as a paste would, and presses Enter.
void ConfirmName(QFileDialog* dialog, const QString& name)
{
    QLineEdit* field = NameField(dialog);
    QVERIFY(field != nullptr);
    field->setText(name);
    QTest::keyClick(field, Qt::Key_Return);
}

// Makes the file list's current item the entry called `name` once the folder has been read,
// as a click on it would; false when it never appears.
bool SelectListEntry(QFileDialog* dialog, const QString& name)
{
    auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
    if (list == nullptr) {
        return false;
    }
    QModelIndex entry;
    const auto find = [&] {
        const QAbstractItemModel* model = list->model();
        const QModelIndex root = list->rootIndex();
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex candidate = model->index(row, 0, root);
            if (candidate.data().toString() == name) {
                entry = candidate;
                return true;
            }
        }
        return false;
    };
    if (!QTest::qWaitFor(find)) {
        return false;
    }
    list->setCurrentIndex(entry);
    return true;
}

// What the preview pane shows.
struct PaneState {
    QString caption;
    bool previewEnabled = false;
    QSize shownSize;   // size of the picture in the pane, invalid when it shows none
    QSize viewSize;    // the pane's picture area
};

PaneState ReadPane(QFileDialog* dialog)
{
    PaneState state;
    auto* caption = dialog->findChild<QLabel*>(QStringLiteral("PictureCaption"));
    auto* view = dialog->findChild<QLabel*>(QStringLiteral("PictureView"));
    auto* button = dialog->findChild<QPushButton*>(QStringLiteral("PreviewButton"));
    if (caption == nullptr || view == nullptr || button == nullptr) {
        return state;
    }
    state.caption = caption->text();
    state.previewEnabled = button->isEnabled();
    state.shownSize = view->pixmap().isNull() ? QSize() : view->pixmap().size();
    state.viewSize = view->size();
    return state;
}

}  // namespace

class TestPictureSaveDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void filterTranslatesToQtNameFilters_data();
    void filterTranslatesToQtNameFilters();
    void firstOpeningIsEmptySaveModeAndCancelKeepsNoName();
    void confirmedNameIsKeptExactly_data();
    void confirmedNameIsKeptExactly();
    void reopeningShowsTheLastConfirmedName();
    void previewPaneFollowsTheSelection_data();
    void previewPaneFollowsTheSelection();
    void previewButtonOpensPreviewWindowThatEscCloses();

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

void TestPictureSaveDialog::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
}

void TestPictureSaveDialog::filterTranslatesToQtNameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("nameFilters");

    QTest::newRow("picture filter") << QString::fromLatin1(kPictureSaveFilter) << kQtPictureFilters;
    QTest::newRow("description without patterns")
        << "Text|*.txt;*.text" << QStringList{QStringLiteral("Text (*.txt *.text)")};
    QTest::newRow("unpaired description dropped")
        << "Bitmaps (*.bmp)|*.bmp|Dangling" << QStringList{QStringLiteral("Bitmaps (*.bmp)")};
}

void TestPictureSaveDialog::filterTranslatesToQtNameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, nameFilters);
    QCOMPARE(QtNameFilters(filter), nameFilters);
}

void TestPictureSaveDialog::firstOpeningIsEmptySaveModeAndCancelKeepsNoName()
{
    QWidget owner;
    PictureSaveDialog saveDialog(&owner);
    bool inspected = false;
    WhenDialogOpens([&](QFileDialog* dialog) {
        inspected = true;
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->defaultSuffix(), QString());
        QCOMPARE(dialog->nameFilters(), kQtPictureFilters);
        QCOMPARE(dialog->selectedNameFilter(), kQtPictureFilters.first());
        QVERIFY(NameField(dialog) != nullptr);
        QCOMPARE(NameField(dialog)->text(), QString());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
    });

    QVERIFY(!saveDialog.Execute());
    QVERIFY(inspected);
    QCOMPARE(saveDialog.FileName(), QString());
}

void TestPictureSaveDialog::confirmedNameIsKeptExactly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("typeFullPath");  // else the name alone, in the folder shown
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("fileExists");

    QTest::newRow("no extension") << "julia" << true << kQtPictureFilters[0] << false;
    QTest::newRow("ico with Icons selected") << "julia.ico" << true << kQtPictureFilters[2] << false;
    QTest::newRow("wmf with Bitmaps selected") << "julia.wmf" << true << kQtPictureFilters[1] << false;
    QTest::newRow("name alone gets its folder") << "julia.bmp" << false << kQtPictureFilters[0] << false;
    QTest::newRow("existing file, no question") << "julia.bmp" << true << kQtPictureFilters[1] << true;
}

void TestPictureSaveDialog::confirmedNameIsKeptExactly()
{
    QFETCH(QString, name);
    QFETCH(bool, typeFullPath);
    QFETCH(QString, filter);
    QFETCH(bool, fileExists);
    const QString path = folder_->filePath(name);
    if (fileExists) {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
    }
    QWidget owner;
    PictureSaveDialog saveDialog(&owner);
    const auto overwriteAsked = std::make_shared<bool>(false);
    WhenDialogOpens([&](QFileDialog* dialog) {
        dialog->setDirectory(folder_->path());
        dialog->selectNameFilter(filter);
        // Should the dialog ask before replacing the file, note it and let it go on.
        QTimer::singleShot(0, dialog, [overwriteAsked] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                *overwriteAsked = true;
                if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                    yes->click();
                } else {
                    box->accept();
                }
            }
        });
        ConfirmName(dialog, typeFullPath ? path : name);
    });

    QVERIFY(saveDialog.Execute());
    QVERIFY(!*overwriteAsked);
    QCOMPARE(saveDialog.FileName(), path);
}

void TestPictureSaveDialog::reopeningShowsTheLastConfirmedName()
{
    const QString path = folder_->filePath(QStringLiteral("julia.bmp"));
    QWidget owner;
    PictureSaveDialog saveDialog(&owner);
    WhenDialogOpens([&](QFileDialog* dialog) { ConfirmName(dialog, path); });
    QVERIFY(saveDialog.Execute());

    QString shownName;
    QString shownFolder;
    WhenDialogOpens([&](QFileDialog* dialog) {
        shownName = NameField(dialog)->text();
        shownFolder = dialog->directory().absolutePath();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });

    QVERIFY(!saveDialog.Execute());
    QCOMPARE(shownName, QStringLiteral("julia.bmp"));
    QCOMPARE(shownFolder, QDir(folder_->path()).absolutePath());
    QCOMPARE(saveDialog.FileName(), path);  // a cancel keeps the name
}

void TestPictureSaveDialog::previewPaneFollowsTheSelection_data()
{
    QTest::addColumn<QString>("entry");   // selected after a picture, empty: nothing selected
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QSize>("pictureSize");  // invalid: the pane shows no picture

    QTest::newRow("nothing selected") << "" << "Picture:" << false << QSize();
    QTest::newRow("small bitmap") << "small.bmp" << " (120x50)" << true << QSize(120, 50);
    QTest::newRow("large bitmap") << "large.bmp" << " (640x480)" << true << QSize(640, 480);
    QTest::newRow("icon") << "small.ico" << " (32x32)" << true << QSize(32, 32);
    QTest::newRow("not a picture") << "notes.bmp" << "Picture:" << false << QSize();
    QTest::newRow("folder") << "sub" << "Picture:" << false << QSize();
}

void TestPictureSaveDialog::previewPaneFollowsTheSelection()
{
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(QSize, pictureSize);
    QDir folder(folder_->path());
    QVERIFY(MakeTestPicture().save(folder.filePath(QStringLiteral("first.bmp")), "BMP"));
    QVERIFY(MakeTestPicture(120, 50).save(folder.filePath(QStringLiteral("small.bmp")), "BMP"));
    QVERIFY(MakeTestPicture(640, 480).save(folder.filePath(QStringLiteral("large.bmp")), "BMP"));
    QVERIFY(MakeTestPicture(32, 32).save(folder.filePath(QStringLiteral("small.ico")), "ICO"));
    QFile notes(folder.filePath(QStringLiteral("notes.bmp")));
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("not a picture at all\n") > 0);
    notes.close();
    QVERIFY(folder.mkdir(QStringLiteral("sub")));

    QWidget owner;
    PictureSaveDialog saveDialog(&owner);
    PaneState pane;
    PaneState afterFirst;
    WhenDialogOpens([&](QFileDialog* dialog) {
        dialog->setDirectory(folder.path());
        if (!entry.isEmpty()) {
            // A picture first, so that the entry under test has to change what is shown.
            QVERIFY(SelectListEntry(dialog, QStringLiteral("first.bmp")));
            afterFirst = ReadPane(dialog);
            QVERIFY(SelectListEntry(dialog, entry));
        }
        pane = ReadPane(dialog);
    });
    QVERIFY(!saveDialog.Execute());

    if (!entry.isEmpty()) {
        QCOMPARE(afterFirst.caption, QStringLiteral(" (200x200)"));
    }
    QCOMPARE(pane.caption, caption);
    QCOMPARE(pane.previewEnabled, enabled);
    if (!pictureSize.isValid()) {
        QVERIFY(!pane.shownSize.isValid());
        return;
    }
    QVERIFY(pane.shownSize.width() <= pane.viewSize.width());
    QVERIFY(pane.shownSize.height() <= pane.viewSize.height());
    if (pictureSize.width() <= pane.viewSize.width() && pictureSize.height() <= pane.viewSize.height()) {
        QCOMPARE(pane.shownSize, pictureSize);  // small pictures are not enlarged
    } else {
        // Scaled down to fill the area along one side, keeping its proportions within a pixel.
        QVERIFY(pane.shownSize.width() == pane.viewSize.width() ||
                pane.shownSize.height() == pane.viewSize.height());
        const int crossError = pane.shownSize.width() * pictureSize.height() -
                               pane.shownSize.height() * pictureSize.width();
        QVERIFY(qAbs(crossError) <= qMax(pictureSize.width(), pictureSize.height()));
    }
}

void TestPictureSaveDialog::previewButtonOpensPreviewWindowThatEscCloses()
{
    const QImage picture = MakeTestPicture();
    QDir folder(folder_->path());
    QVERIFY(picture.save(folder.filePath(QStringLiteral("julia.bmp")), "BMP"));
    QWidget owner;
    PictureSaveDialog saveDialog(&owner);
    QString previewTitle;
    QImage previewed;
    bool backToSaveDialog = false;
    WhenDialogOpens([&](QFileDialog* dialog) {
        dialog->setDirectory(folder.path());
        QVERIFY(SelectListEntry(dialog, QStringLiteral("julia.bmp")));
        auto* button = dialog->findChild<QPushButton*>(QStringLiteral("PreviewButton"));
        QVERIFY(button != nullptr);
        QTimer::singleShot(0, [&] {
            QWidget* window = QApplication::activeModalWidget();
            if (window == nullptr || window == dialog) {
                return;
            }
            previewTitle = window->windowTitle();
            if (auto* view = window->findChild<QLabel*>(QStringLiteral("PreviewPicture"))) {
                previewed = view->pixmap().toImage();
            }
            QTest::keyClick(window, Qt::Key_Escape);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        backToSaveDialog = QApplication::activeModalWidget() == dialog && dialog->isVisible();
    });
    QVERIFY(!saveDialog.Execute());

    QCOMPARE(previewTitle, QStringLiteral("Preview"));
    QCOMPARE(previewed.convertToFormat(QImage::Format_RGB32), picture);
    QVERIFY(backToSaveDialog);
}

QTEST_MAIN(TestPictureSaveDialog)
#include "tst_picturesavedialog.moc"
