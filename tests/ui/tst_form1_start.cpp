// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// Start-up, the Start command with its arming, the one radio group, closing through the
// confirmation, and the locale's decimal separator.

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "FormFixture.h"
#include "ModalDriver.h"
#include "PictureHolder.h"
#include "SpinEdit.h"
#include "TrackBar.h"

using namespace vortane;

namespace {

// Answers the next confirmation box with the button of that caption, and counts the boxes.
struct ConfirmAnswerer {
    int asked = 0;
    QString question;

    // Arms the next modal: any modal that is not a QMessageBox is ignored. For a message box, it
    // is counted, its text is kept, and each button whose caption equals the given one exactly,
    // ampersand included, is clicked. If no caption matches, nothing is clicked.
    void Answer(const QString& button)
    {
        test::WhenModalShown([this, button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr) {
                return;
            }
            ++asked;
            question = box->text();
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == button) {
                    b->click();
                }
            }
        });
    }
};

}  // namespace

class Form1StartTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Looks the name up among every descendant of ClientSurface and returns nullptr when none has
    // it.
    QWidget* Control(const QString& name) { return form->ClientSurface->findChild<QWidget*>(name); }

    // Menus are not children of ClientSurface, so Files1, Edit1 and Help1 are read from their menu
    // actions. Every other name goes through Control.
    bool Enabled(const QString& name)
    {
        if (name == "Files1") {
            return form->Files1->menuAction()->isEnabled();
        }
        if (name == "Edit1") {
            return form->Edit1->menuAction()->isEnabled();
        }
        if (name == "Help1") {
            return form->Help1->menuAction()->isEnabled();
        }
        return Control(name)->isEnabled();
    }

private slots:
    void init() { form = test::ShownForm(); }
    void cleanup() { form.reset(); }

    // Seven rows are enabled both before and after the first Start. Seven more, the sliders, the
    // degree control and the File and Edit menus, are disabled until it.
    void controlStates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("beforeStart");
        QTest::addColumn<bool>("afterStart");
        for (const char* name : {"Button1", "Button2", "Help1", "RadioButton1", "RadioButton11", "CheckBox3",
                                 "CheckBox8"}) {
            QTest::newRow(name) << name << true << true;
        }
        for (const char* name : {"TrackBar1", "TrackBar2", "TrackBar3", "TrackBar4", "SpinEdit1", "Files1", "Edit1"}) {
            QTest::newRow(name) << name << false << true;
        }
    }

    // Each row checks the control before Start, clicks Start once, and checks it again.
    void controlStates()
    {
        QFETCH(QString, name);
        QFETCH(bool, beforeStart);
        QFETCH(bool, afterStart);
        QCOMPARE(Enabled(name), beforeStart);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(Enabled(name), afterStart);
    }

    void stateBeforeAndAfterTheFirstStart()
    {
        QVERIFY(!form->State.Started && !form->State.FirstStartDone);
        QVERIFY(form->State.RedrawP && form->State.RedrawZ);
        QVERIFY(form->SpinEdit1->ReadOnly());
        QVERIFY(form->Image1->Picture() == nullptr);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(form->State.Started && form->State.FirstStartDone);
        QVERIFY(form->State.RedrawP && form->State.RedrawZ);
        QVERIFY(!form->SpinEdit1->ReadOnly());
        QCOMPARE(int(form->State.Degree), 2);
        QVERIFY(form->Image1->Picture() != nullptr);
        // The degree control now steps.
        QSignalSpy stepped(form->SpinEdit1, &QSpinBox::valueChanged);
        QSignalSpy refused(form->SpinEdit1, &SpinEdit::Refused);
        form->SpinEdit1->stepBy(1);
        form->SpinEdit1->stepBy(-1);
        QCOMPARE(stepped.size(), 2);
        QCOMPARE(refused.size(), 0);
    }

    // Before the first Start, a step leaves the value at 2, emits no valueChanged and emits
    // exactly one Refused.
    void degreeControlOnlyBeepsBeforeTheFirstStart()
    {
        QSignalSpy stepped(form->SpinEdit1, &QSpinBox::valueChanged);
        QSignalSpy refused(form->SpinEdit1, &SpinEdit::Refused);
        form->SpinEdit1->stepBy(1);
        QCOMPARE(form->SpinEdit1->value(), 2);
        QCOMPARE(stepped.size(), 0);
        QCOMPARE(refused.size(), 1);
    }

    // Every radio button is a direct child of ClientSurface, so all of them form one exclusive
    // group across both frames. checked() lists the checked buttons by object name.
    void oneRadioGroupAcrossBothFrames()
    {
        const QList<QRadioButton*> radios = form->ClientSurface->findChildren<QRadioButton*>();
        for (QRadioButton* radio : radios) {
            QCOMPARE(radio->parentWidget(), form->ClientSurface);
        }
        const auto checked = [&] {
            QStringList names;
            for (QRadioButton* radio : radios) {
                if (radio->isChecked()) {
                    names << radio->objectName();
                }
            }
            return names;
        };
        QTest::mouseClick(form->RadioButton3, Qt::LeftButton);
        QCOMPARE(checked(), QStringList{"RadioButton3"});
        QTest::mouseClick(form->RadioButton9, Qt::LeftButton);
        QCOMPARE(checked(), QStringList{"RadioButton9"});
        // A click on the checked one leaves it checked.
        QTest::mouseClick(form->RadioButton9, Qt::LeftButton);
        QCOMPARE(checked(), QStringList{"RadioButton9"});
    }

    // Choices made before the first Start are overridden by it: the zoom choice returns to
    // RadioButton1, and the channel boxes return to 1 and 2 on with 3 off, and 7 and 8 on with 9
    // off.
    void firstStartRestoresTheZoomChoiceAndTheChannels()
    {
        QTest::mouseClick(form->RadioButton11, Qt::LeftButton);
        QTest::mouseClick(form->CheckBox8, Qt::LeftButton);
        QTest::mouseClick(form->CheckBox3, Qt::LeftButton);
        QVERIFY(form->RadioButton11->isChecked() && !form->CheckBox8->isChecked() && form->CheckBox3->isChecked());
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(form->RadioButton1->isChecked());
        QVERIFY(!form->RadioButton11->isChecked());
        QVERIFY(form->CheckBox1->isChecked() && form->CheckBox2->isChecked() && !form->CheckBox3->isChecked());
        QVERIFY(form->CheckBox7->isChecked() && form->CheckBox8->isChecked() && !form->CheckBox9->isChecked());
    }

    // A second Start keeps the user's zoom choice and channel boxes and leaves both redraw flags
    // true.
    void laterStartsArmNothing()
    {
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QTest::mouseClick(form->RadioButton5, Qt::LeftButton);
        QTest::mouseClick(form->CheckBox3, Qt::LeftButton);
        QTest::mouseClick(form->CheckBox7, Qt::LeftButton);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(form->RadioButton5->isChecked() && !form->RadioButton1->isChecked());
        QVERIFY(form->CheckBox3->isChecked());
        QVERIFY(!form->CheckBox7->isChecked());
        QVERIFY(form->State.RedrawP && form->State.RedrawZ);
    }

    // Yields ten rows. The Exit button and the close box are each tried while waiting and while
    // running, with &No and then &Yes. File > Exit is tried only while running. Only the &Yes rows
    // close the window.
    void closeQuery_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        for (const bool started : {false, true}) {
            const char* phase = started ? "running" : "waiting";
            for (const char* how : {"Exit button", "close box"}) {
                QTest::addRow("%s, %s, &No", how, phase) << how << started << "&No" << false;
                QTest::addRow("%s, %s, &Yes", how, phase) << how << started << "&Yes" << true;
            }
        }
        QTest::addRow("File > Exit, running, &No") << "File > Exit" << true << "&No" << false;
        QTest::addRow("File > Exit, running, &Yes") << "File > Exit" << true << "&Yes" << true;
    }

    void closeQuery()
    {
        QFETCH(QString, how);
        QFETCH(bool, started);
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        if (started) {
            QTest::mouseClick(form->Button1, Qt::LeftButton);
        }
        QVERIFY(test::Settle(*form));
        // The settled picture is copied so a refused close can be checked against it.
        const QImage before = form->ClientSurface->Picture().copy();
        const bool firstStartDone = form->State.FirstStartDone;
        ConfirmAnswerer answerer;
        // The answer is armed first because the confirmation opens during the click, trigger or
        // close call below.
        answerer.Answer(answer);
        if (how == "Exit button") {
            QTest::mouseClick(form->Button2, Qt::LeftButton);
        } else if (how == "File > Exit") {
            form->Exit1->trigger();
        } else {
            form->close();
        }
        // Exactly one confirmation is shown per attempt to close.
        QCOMPARE(answerer.asked, 1);
        QCOMPARE(answerer.question, QStringLiteral("Are you sure?"));
        // The window stays visible exactly when the answer was &No.
        QCOMPARE(form->isVisible(), !closes);
        if (!closes) {
            // Nothing changes: the window, the state and both planes stay as they were.
            QCOMPARE(form->State.FirstStartDone, firstStartDone);
            QVERIFY(form->ClientSurface->Picture() == before);
        }
    }

    // Each close() asks again: the first, answered &No, returns false; the second, answered &Yes,
    // returns true. That makes two boxes in all.
    void askingAgainAfterNoThenYesCloses()
    {
        ConfirmAnswerer answerer;
        answerer.Answer("&No");
        QVERIFY(!form->close());
        answerer.Answer("&Yes");
        QVERIFY(form->close());
        QCOMPARE(answerer.asked, 2);
    }

    void decimalSeparator()
    {
        // The separator of the user's locale (the test's environment chooses it).
        const QByteArray expected = qEnvironmentVariableIsSet("VORTANE_EXPECT_SEPARATOR")
                                        ? qgetenv("VORTANE_EXPECT_SEPARATOR")
                                        : QByteArray(".");
        // The expected separator is the value of VORTANE_EXPECT_SEPARATOR when that variable is
        // set, and "." otherwise.
        QCOMPARE(QByteArray::fromStdString(form->DecimalSeparator()), expected);
        // Sending a LocaleChange event must leave the separator unchanged.
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(form.get(), &change);
        QCOMPARE(QByteArray::fromStdString(form->DecimalSeparator()), expected);
    }
};

QTEST_MAIN(Form1StartTest)
#include "tst_form1_start.moc"
