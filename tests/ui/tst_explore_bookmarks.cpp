// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The explorer's bookmarks written to and read from a plain file of command lines: a round
// trip keeps every name and view, and a file that is no bookmark file (a FIFO, a folder, a
// huge or binary file, lines that are no view) adds nothing it should not, and says so.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>

#include "ExploreDrawing.h"
#include "ExplorePanel.h"
#include "ExploreTestWindow.h"
#include "ExploreWindow.h"

using namespace vortane;

class ExploreBookmarksTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::ExploreTestWindow> harness_;

    ExploreWindow& Open() { return harness_->Open(); }

    QString Write(const QString& name, const QByteArray& text) { return harness_->Write(name, text); }

private slots:
    void init()
    {
        harness_ = std::make_unique<test::ExploreTestWindow>();
        QVERIFY(harness_->Valid());
    }

    void cleanup() { harness_.reset(); }

    void exportedBookmarksComeBackInAnotherWindow()
    {
        ExploreWindow& window = Open();
        window.AddBookmark(QStringLiteral("home"));
        QVERIFY(window.PasteView(QStringLiteral("vortane-render --plane p --degree 3 --centre=0.1,-0.25 --half=0.01 --limit 500")));
        window.AddBookmark(QStringLiteral("degree 3, # and spaces"));
        const QString file = harness_->FilePath(QStringLiteral("marks.txt"));
        QVERIFY(window.ExportBookmarks(file));
        const QList<ExploreBookmark> exported = window.Bookmarks();

        // A new settings file: a window with no bookmarks takes them from the file.
        QFile::remove(harness_->FilePath(QStringLiteral("explore.ini")));
        ExploreWindow& other = Open();
        QCOMPARE(other.Bookmarks().size(), 0);
        QCOMPARE(other.ImportBookmarks(file), 2);
        QCOMPARE(other.Bookmarks().size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(other.Bookmarks()[i].name, exported[i].name);
            QCOMPARE(other.Bookmarks()[i].line, exported[i].line);
        }
        QCOMPARE(other.Panel()->bookmarks->count(), 2);
        other.OpenBookmark(1);
        QCOMPARE(other.View().Place().degree, 3);
        QCOMPARE(other.View().Place().limit, 500);
    }

    void aFileOfPlainCommandLinesIsRead()
    {
        ExploreWindow& window = Open();
        // Names are optional; blank lines and a line that is no view are passed over and named.
        const QString file = Write(QStringLiteral("lines.txt"),
                                   "vortane-render --plane p --centre=-0.75,0.1 --half=0.05\n"
                                   "\n"
                                   "# seahorse\n"
                                   "vortane-render --plane p --centre=-0.743643887037151,0.13182590420533 --half=1e-9 --limit 5000\n"
                                   "vortane-render --plane p --limit banana\n"
                                   "ls -l /\n");
        QCOMPARE(window.ImportBookmarks(file), 2);
        QCOMPARE(window.Bookmarks()[0].name, QStringLiteral("View 1"));
        QCOMPARE(window.Bookmarks()[1].name, QStringLiteral("seahorse"));
        QVERIFY2(window.StatusText().contains(QStringLiteral("5, 6")), qPrintable(window.StatusText()));
    }

    void whatIsNoBookmarkFileAddsNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("fifo") << QStringLiteral("fifo");
        QTest::newRow("huge") << QStringLiteral("huge");
        QTest::newRow("binary junk") << QStringLiteral("junk");
        QTest::newRow("one over-long line") << QStringLiteral("long");
    }

    void whatIsNoBookmarkFileAddsNothing()
    {
        QFETCH(QString, kind);
        ExploreWindow& window = Open();
        QString path = harness_->FilePath(kind);
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(harness_->FilePath(QString())).mkdir(kind));
        } else if (kind == QLatin1String("fifo")) {
            // Nothing writes to it: reading it would block the window for good.
            QCOMPARE(mkfifo(path.toLocal8Bit().constData(), 0600), 0);
        } else if (kind == QLatin1String("huge")) {
            QByteArray line = "vortane-render --plane p --half=1\n";
            QByteArray text;
            while (text.size() <= (4 << 20)) {
                text += line;
            }
            path = Write(kind, text);
        } else if (kind == QLatin1String("junk")) {
            QByteArray junk;
            for (int i = 0; i < 5000; ++i) {
                junk += static_cast<char>((i * 7919) % 256);
            }
            path = Write(kind, junk);
        } else if (kind == QLatin1String("long")) {
            path = Write(kind, "vortane-render --plane p --centre=-0.75,0 --half=1" + QByteArray(5000, '0') + "\n");
        }
        QCOMPARE(window.ImportBookmarks(path), 0);
        QCOMPARE(window.Bookmarks().size(), 0);
        QVERIFY(!window.StatusText().isEmpty());
    }

    void exportToAFolderThatCannotBeWrittenSaysSo()
    {
        ExploreWindow& window = Open();
        window.AddBookmark(QStringLiteral("one"));
        QVERIFY(!window.ExportBookmarks(harness_->FilePath(QStringLiteral("no/such/folder/marks.txt"))));
        QVERIFY(window.StatusText().startsWith(QStringLiteral("Cannot write")));
    }
};

QTEST_MAIN(ExploreBookmarksTest)
#include "tst_explore_bookmarks.moc"
