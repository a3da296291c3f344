// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ErrorBox.h"
#include "PlatformError.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <stdexcept>

using vortane::ApplicationTitle;
using vortane::PlatformError;
using vortane::RunReportingErrors;
using vortane::ShowApplicationError;
using vortane::WithFullStop;

namespace {

// This test program's file is tst_errorbox, so its boxes are captioned like this.
const char* const kOwnTitle = "tst_errorbox";

// What the error box showed, read while it was open.
struct SeenBox {
    // Stays false unless a message box was found, so a box that never opened fails the test
    // instead of passing on empty fields.
    bool shown = false;
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Reads the error box as soon as it is open, then presses its OK button.
void ReadAndConfirmNextBox(SeenBox& seen)
{
    // A zero-delay timer fires only once an event loop runs, so it is armed before the call that
    // opens the box; the test expects that box's own loop to run it.
    QTimer::singleShot(0, [&seen] {
        // Null when no modal widget is active or when it is not a message box; then nothing is
        // recorded.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        seen.shown = true;
        seen.text = box->text();
        seen.caption = box->windowTitle();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        // Clicking OK ends the box as a user would; rejecting is the fallback, so a box without OK
        // still closes and the test cannot hang.
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
        } else {
            box->reject();
        }
    });
}

}  // namespace

class TestErrorBox : public QObject {
    Q_OBJECT

private slots:
    void fullStopAddedAfterCharactersSortingAfterIt_data();
    void fullStopAddedAfterCharactersSortingAfterIt();
    void titleIsProgramNameUpToFirstDot_data();
    void titleIsProgramNameUpToFirstDot();
    void boxShowsMessageWithIconOkAndTitle_data();
    void boxShowsMessageWithIconOkAndTitle();
    void handlerErrorsAreShownAndTheProgramGoesOn_data();
    void handlerErrorsAreShownAndTheProgramGoesOn();
};

void TestErrorBox::fullStopAddedAfterCharactersSortingAfterIt_data()
{
    // The rows follow the test's name: a full stop is added after a last character whose code is
    // above that of the full stop, such as letters, digits and the slash. None is added after the
    // full stop itself or after the lower hyphen, bracket and blank, and an empty message stays
    // empty.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("ends in a letter") << "Stream write error" << "Stream write error.";
    QTest::newRow("ends in a digit") << "Cannot create file /tmp/julia2" << "Cannot create file /tmp/julia2.";
    QTest::newRow("ends in a slash") << "Cannot create file /tmp/" << "Cannot create file /tmp/.";
    QTest::newRow("ends in a full stop") << "Already stopped." << "Already stopped.";
    QTest::newRow("ends in a hyphen") << "Cannot create file a-" << "Cannot create file a-";
    QTest::newRow("ends in a bracket") << "Cannot create file (x)" << "Cannot create file (x)";
    QTest::newRow("ends in a blank") << "Trailing blank " << "Trailing blank ";
    QTest::newRow("empty") << "" << "";
}

void TestErrorBox::fullStopAddedAfterCharactersSortingAfterIt()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(WithFullStop(message), shown);
}

void TestErrorBox::titleIsProgramNameUpToFirstDot_data()
{
    // The expected title is the path's last component up to its first dot, with its first
    // character as it was and the rest lowered: /opt/vORTANE.EXE gives vortane,
    // /home/a.b/My.Prog.bin gives My, and .hidden gives an empty title.
    QTest::addColumn<QString>("programPath");
    QTest::addColumn<QString>("title");

    QTest::newRow("plain name") << "/usr/bin/vortane" << "vortane";
    QTest::newRow("upper case") << "/opt/VORTANE" << "Vortane";
    QTest::newRow("mixed case") << "/opt/vORTANE.EXE" << "vortane";
    QTest::newRow("dots in folder and name") << "/home/a.b/My.Prog.bin" << "My";
    QTest::newRow("hyphenated") << "/usr/bin/Vortane-Render" << "Vortane-render";
    QTest::newRow("non-ASCII letters") << "/usr/bin/\u00C9TOILE" << "\u00C9toile";
    QTest::newRow("first sign not a letter") << "/usr/bin/_VORTANE" << "_vortane";
    QTest::newRow("name begins with dot") << "/tmp/.hidden" << "";
}

void TestErrorBox::titleIsProgramNameUpToFirstDot()
{
    QFETCH(QString, programPath);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(programPath), title);
}

void TestErrorBox::boxShowsMessageWithIconOkAndTitle_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");

    QTest::newRow("cannot create")
        << "Cannot create file /tmp/absent/julia.bmp" << "Cannot create file /tmp/absent/julia.bmp.";
    QTest::newRow("already stopped") << "Stopped." << "Stopped.";
}

void TestErrorBox::boxShowsMessageWithIconOkAndTitle()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    SeenBox seen;
    ReadAndConfirmNextBox(seen);

    ShowApplicationError(nullptr, message);

    QVERIFY(seen.shown);
    QCOMPARE(seen.text, text);
    // The caption comes from this test program's own name, so it matches kOwnTitle only while the
    // executable keeps that name.
    QCOMPARE(seen.caption, QString::fromLatin1(kOwnTitle));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestErrorBox::handlerErrorsAreShownAndTheProgramGoesOn_data()
{
    QTest::addColumn<std::function<void()>>("failure");
    QTest::addColumn<QString>("text");

    // One row throws the program's own error type and one a standard exception; both messages must
    // reach the box with a full stop added.
    QTest::newRow("platform error")
        << std::function<void()>([] { throw PlatformError(QStringLiteral("Stream write error")); })
        << "Stream write error.";
    QTest::newRow("other exception")
        << std::function<void()>([] { throw std::runtime_error("Out of resources"); })
        << "Out of resources.";
}

void TestErrorBox::handlerErrorsAreShownAndTheProgramGoesOn()
{
    QFETCH(std::function<void()>, failure);
    QFETCH(QString, text);
    QWidget window;
    int stepsDone = 0;
    SeenBox seen;
    ReadAndConfirmNextBox(seen);

    // The call is expected to catch the throw, show the box and return normally; an escaping
    // exception would end the test before its checks.
    RunReportingErrors(&window, [&] {
        ++stepsDone;  // state changed before the failure stays changed
        failure();
        ++stepsDone;
    });

    QVERIFY(seen.shown);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    // One: the first step ran, the throw skipped the second, and nothing undid the first.
    QCOMPARE(stepsDone, 1);
}

QTEST_MAIN(TestErrorBox)
#include "tst_errorbox.moc"
