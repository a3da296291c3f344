// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// File > "Save ", "Save As..." and Edit > "Copy" from the window: the dialog's outcome,
// the file written from the Julia image, the error box on failure, and the clipboard.

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "BmpWriter.h"
#include "FormFixture.h"
#include "ModalDriver.h"
#include "PictureHolder.h"
#include "TrackBar.h"

using namespace vortane;

namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class Form1ExportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> folder;

    // The next names the save dialog is answered with, in order ("" cancels).
    QStringList answers;
    std::unique_ptr<test::ModalWatch<QFileDialog>> dialogs;
    // The texts and icons of the error boxes shown; each is closed with OK.
    QStringList errors;
    QStringList captions;
    QList<QMessageBox::Icon> icons;
    std::unique_ptr<test::ModalWatch<QMessageBox>> errorBoxes;

    QByteArray PictureAsBmp() const { return EncodeBmp24(*form->Image1->Picture()); }
    // Lets the draws started so far, and the exports waiting for them, end.
    void Settle() { QVERIFY(test::Settle(*form)); }

private slots:
    void init()
    {
        answers.clear();
        errors.clear();
        captions.clear();
        icons.clear();
        dialogs = std::make_unique<test::ModalWatch<QFileDialog>>([this](QFileDialog* dialog) {
            const QString name = answers.isEmpty() ? QString() : answers.takeFirst();
            if (name.isEmpty()) {
                dialog->reject();
                return;
            }
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(field);
            field->setText(name);
            QTest::keyClick(field, Qt::Key_Return);
        });
        errorBoxes = std::make_unique<test::ModalWatch<QMessageBox>>([this](QMessageBox* box) {
            errors << box->text();
            captions << box->windowTitle();
            icons << box->icon();
            box->accept();
        });
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        form = test::ShownForm();
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }
    void cleanup()
    {
        form.reset();
        dialogs.reset();
        errorBoxes.reset();
    }

    void firstSaveAsksForANameAndCancelWritesNothing()
    {
        answers = QStringList{QString(), QString()};
        form->SaveCtrS1->trigger();
        form->SaveCtrS1->trigger();
        QCOMPARE(dialogs->Handled(), 2);
        QVERIFY(form->State.SaveFileName.empty());
        QVERIFY(QDir(folder->path()).isEmpty());
        QVERIFY(errors.isEmpty());
    }

    void saveAsWritesTheJuliaImageAndSaveRewritesIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("bmp") << "julia.bmp";
        QTest::newRow("no extension") << "julia";
        QTest::newRow("ico") << "julia.ico";
    }

    void saveAsWritesTheJuliaImageAndSaveRewritesIt()
    {
        QFETCH(QString, name);
        const QString path = folder->filePath(name);
        answers = QStringList{path};
        form->SaveAs1->trigger();
        Settle();
        QCOMPARE(dialogs->Handled(), 1);
        QCOMPARE(QString::fromStdString(form->State.SaveFileName), path);
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{name});
        const QByteArray first = Contents(path);
        QVERIFY(first.startsWith("BM"));
        QCOMPARE(first, PictureAsBmp());

        // Another parameter, then "Save ": the same file with the new picture, no dialog.
        QTest::mouseClick(form->ClientSurface, Qt::RightButton, {}, QPoint(200, 250));
        form->SaveCtrS1->trigger();
        Settle();
        QCOMPARE(dialogs->Handled(), 1);
        const QByteArray second = Contents(path);
        QCOMPARE(second, PictureAsBmp());
        QVERIFY(second != first);
    }

    void failedSavesReportAndKeepTheName()
    {
        const QString path = folder->filePath(QStringLiteral("missing/julia.bmp"));
        answers = QStringList{path};
        form->SaveAs1->trigger();
        form->SaveCtrS1->trigger();
        Settle();
        QCOMPARE(dialogs->Handled(), 1);
        const QString message = QStringLiteral("Cannot create file %1.").arg(path);
        QCOMPARE(errors, (QStringList{message, message}));
        QCOMPARE(icons, (QList<QMessageBox::Icon>{QMessageBox::Critical, QMessageBox::Critical}));
        // Captioned with this program's file name, its letters after the first in lower case.
        QCOMPARE(captions, (QStringList{"tst_form1_export", "tst_form1_export"}));
        QCOMPARE(QString::fromStdString(form->State.SaveFileName), path);
        QVERIFY(form->isVisible());
    }

    // The dialog reopened with the remembered name previews that picture at once, and still
    // does once the folder's listing has loaded.
    void reopenedDialogPreviewsTheRememberedPicture()
    {
        const QString path = folder->filePath(QStringLiteral("julia.bmp"));
        answers = QStringList{path};
        form->SaveAs1->trigger();
        Settle();
        QVERIFY(QFile::exists(path));

        QString captionAtOnce;
        QString caption;
        bool previewEnabled = false;
        bool pictureShown = false;
        QString fieldText;
        dialogs.reset();
        test::WhenModalShown([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            auto* model = dialog->findChild<QFileSystemModel*>();
            QVERIFY(model);
            captionAtOnce = dialog->findChild<QLabel*>(QStringLiteral("PictureCaption"))->text();
            QTRY_VERIFY(model->rowCount(model->index(folder->path())) >= 1);
            QApplication::processEvents();
            fieldText = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            caption = dialog->findChild<QLabel*>(QStringLiteral("PictureCaption"))->text();
            auto* view = dialog->findChild<QLabel*>(QStringLiteral("PictureView"));
            pictureShown = !view->pixmap().isNull();
            previewEnabled = dialog->findChild<QPushButton*>(QStringLiteral("PreviewButton"))->isEnabled();
            dialog->reject();
        });
        form->SaveAs1->trigger();
        QCOMPARE(fieldText, QStringLiteral("julia.bmp"));
        QCOMPARE(captionAtOnce, QStringLiteral(" (200x200)"));
        QCOMPARE(caption, QStringLiteral(" (200x200)"));
        QVERIFY(pictureShown);
        QVERIFY(previewEnabled);
    }

    void copyPutsACopyOfThePictureOnTheClipboard()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("earlier text"));
        form->Copy1->trigger();
        Settle();
        const QImage copied = clipboard->image();
        QCOMPARE(copied.size(), QSize(200, 200));
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
                 form->Image1->Picture()->convertToFormat(QImage::Format_RGB32));
        QVERIFY(!clipboard->text().contains(QStringLiteral("earlier text")));
        // Later drawing does not change what the clipboard holds.
        QTest::mouseClick(form->ClientSurface, Qt::RightButton, {}, QPoint(200, 250));
        Settle();
        QVERIFY(clipboard->image().convertToFormat(QImage::Format_RGB32) ==
                copied.convertToFormat(QImage::Format_RGB32));
        QVERIFY(clipboard->image().convertToFormat(QImage::Format_RGB32) !=
                form->Image1->Picture()->convertToFormat(QImage::Format_RGB32));
    }

    // The clipboard's text after Edit > Copy, with the time stamp of the output names
    // replaced by STAMP once it is checked: one stamp for both names, the local time of the
    // copy to the second.
    QString CopiedText()
    {
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        form->Copy1->trigger();
        Settle();
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        QString text = QGuiApplication::clipboard()->text();
        const QRegularExpression stamp(QStringLiteral("vortane-(julia|mandel)-(\\d{8}-\\d{6})\\.png"));
        QStringList stamps;
        for (const QRegularExpressionMatch& match : stamp.globalMatch(text)) {
            stamps << match.captured(2);
        }
        if (stamps.size() != 2 || stamps[0] != stamps[1]) {
            return QStringLiteral("names without one common stamp: ") + text;
        }
        const QDateTime when = QDateTime::fromString(stamps[0], QStringLiteral("yyyyMMdd-HHmmss"));
        if (!when.isValid() || when < before || when > after) {
            return QStringLiteral("a stamp that is not the time of the copy: ") + text;
        }
        return text.replace(stamps[0], QStringLiteral("STAMP"));
    }

    // Beside the picture, the text flavour: the Z plane's command line, then the P plane's,
    // with the values of the last draw of each plane, and no newline after the last line. A
    // slider moved since then has changed the state but not the pictures, so it must not show.
    void copyAddsTheCommandLinesOfBothPlanesAsLastDrawn()
    {
        form->TrackBar2->setValue(24);  // the P plane's limit, not drawn until the next Start
        form->TrackBar4->setValue(500); // the Z plane's colour offset, likewise
        QCOMPARE(CopiedText(),
                 QStringLiteral("vortane-render --plane z --degree 2 --centre=0,0 --half=2 --param=0,0 --limit 100 "
                                "--colors 270 --channels 110 --image vortane-julia-STAMP.png\n"
                                "vortane-render --plane p --degree 2 --centre=-0.75,0 --half=1.5 --limit 100 "
                                "--colors 340 --channels 110 --image vortane-mandel-STAMP.png"));

        // A right press redraws both planes with the new values and the picked parameter.
        QTest::mouseClick(form->ClientSurface, Qt::RightButton, {}, QPoint(325, 215));
        QCOMPARE(CopiedText(),
                 QStringLiteral("vortane-render --plane z --degree 2 --centre=0,0 --half=2 --param=-0.1875,0.75 "
                                "--limit 100 --colors 500 --channels 110 --image vortane-julia-STAMP.png\n"
                                "vortane-render --plane p --degree 2 --centre=-0.75,0 --half=1.5 --limit 1000 "
                                "--colors 340 --channels 110 --image vortane-mandel-STAMP.png"));
    }

    // Copy chosen while the Z plane is still being drawn copies the picture that draw ends
    // with, as it would have been copied after that draw in one thread, also when the next
    // input starts another draw of the Z plane at once.
    void copyDuringADrawCopiesThePictureItEndsWith()
    {
        Settle();
        QTest::mouseClick(form->ClientSurface, Qt::RightButton, {}, QPoint(325, 215));
        form->Copy1->trigger();
        QTest::mouseClick(form->ClientSurface, Qt::RightButton, {}, QPoint(200, 250));
        Settle();
        const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);

        auto oneThread = test::ShownForm();
        QTest::mouseClick(oneThread->Button1, Qt::LeftButton);
        QVERIFY(test::Settle(*oneThread));
        QTest::mouseClick(oneThread->ClientSurface, Qt::RightButton, {}, QPoint(325, 215));
        QVERIFY(test::Settle(*oneThread));
        QCOMPARE(copied, oneThread->Image1->Picture()->convertToFormat(QImage::Format_RGB32));
        QVERIFY(copied != form->Image1->Picture()->convertToFormat(QImage::Format_RGB32));
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("--param=-0.1875,0.75 ")));
    }
};

QTEST_MAIN(Form1ExportTest)
#include "tst_form1_export.moc"
