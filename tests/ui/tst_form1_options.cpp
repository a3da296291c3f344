// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The explorer takes no command-line options: started with options that Qt would read from
// the command line, the application object and the window are as without them, while Qt's
// environment settings (this test's QT_QPA_PLATFORM=offscreen) still hold.

#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <vector>

#include "FormFixture.h"
#include "NameOnlyArguments.h"
#include "TrackBar.h"

using namespace vortane;

namespace {

// The command line the application object of this test is built from, as a user might start
// the explorer: the program, then Qt's own options.
std::vector<std::string> g_commandLine;

}  // namespace

class Form1OptionsTest : public QObject {
    Q_OBJECT

private slots:
    void applicationSeesOnlyTheProgramName()
    {
        QCOMPARE(QCoreApplication::arguments(), QStringList{QString::fromStdString(g_commandLine.front())});
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        // -style windows would have given the Windows style; -platform minimal another platform.
        QVERIFY(QApplication::style()->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) != 0);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        QVERIFY(qApp->styleSheet().isEmpty());
    }

    void windowIsNotMirroredMovedOrRetitled()
    {
        const auto form = test::ShownForm();
        QVERIFY(form->isLeftToRight());
        QCOMPARE(form->windowTitle(), QStringLiteral("JULIA  SETS "));
        // The menu titles run from the left, "File" first.
        QMenuBar* bar = form->menuBar();
        const QRect file = bar->actionGeometry(form->Files1->menuAction());
        const QRect help = bar->actionGeometry(form->Help1->menuAction());
        QVERIFY(file.left() < help.left());
        QVERIFY(file.left() < bar->width() / 2);
        // The controls keep their places: "Start" left of "Exit", the P plane's slider left of
        // the Z plane's, and a horizontal slider's minimum at the left.
        QCOMPARE(form->Button1->geometry(), QRect(552, 624, 140, 48));
        QVERIFY(form->TrackBar1->isLeftToRight());
        QVERIFY(!form->TrackBar1->invertedAppearance());
        // Centred on the screen at its own size, whatever -qwindowgeometry asked.
        QCOMPARE(form->ClientSurface->size(), QSize(1016, 718));
        const QPoint centre = form->screen()->availableGeometry().center();
        QVERIFY((form->frameGeometry().center() - centre).manhattanLength() <= 2);
    }
};

int main(int argc, char** argv)
{
    g_commandLine = {argc > 0 ? argv[0] : "tst_form1_options",
                     "-reverse",
                     "-style",
                     "windows",
                     "-platform",
                     "minimal",
                     "-stylesheet",
                     "/nonexistent/style.qss",
                     "-qwindowgeometry",
                     "300x200+0+0",
                     "-qwindowtitle",
                     "Other",
                     "-widgetcount"};
    std::vector<const char*> values;
    for (const std::string& word : g_commandLine) {
        values.push_back(word.c_str());
    }
    values.push_back(nullptr);
    // Built as the program's entry builds it.
    NameOnlyArguments arguments(static_cast<int>(g_commandLine.size()), values.data());
    QApplication application(arguments.Count(), arguments.Values());
    Form1OptionsTest test;
    // The test's own options (a test function to run, -o ...) come from the real command line.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form1_options.moc"
