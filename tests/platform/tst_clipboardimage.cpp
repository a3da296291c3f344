// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ClipboardImage.h"
#include "TestPicture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QtTest>

#include <cstring>
#include <vector>

using vortane::CopyImageToClipboard;
using vortane::test::MakeTestPicture;

// Checks that copying a picture to the clipboard replaces earlier text with an image, and that the
// clipboard's image keeps the picture's pixels after the picture and any buffer under it are
// overwritten. The one test runs twice from its data rows: once over a picture owning its own
// pixels, and once over a QImage built on an external byte buffer.
class TestClipboardImage : public QObject {
    Q_OBJECT

private slots:
    void copyReplacesTextAndSurvivesLaterDrawing_data();
    void copyReplacesTextAndSurvivesLaterDrawing();
};

void TestClipboardImage::copyReplacesTextAndSurvivesLaterDrawing_data()
{
    // Whether the picture wraps pixels the drawing code owns and rewrites in place.
    QTest::addColumn<bool>("wrapsBuffer");

    QTest::newRow("picture owning its pixels") << false;
    QTest::newRow("picture over a drawing buffer") << true;
}

void TestClipboardImage::copyReplacesTextAndSurvivesLaterDrawing()
{
    QFETCH(bool, wrapsBuffer);
    const QImage original = MakeTestPicture();
    std::vector<uchar> buffer(static_cast<std::size_t>(original.sizeInBytes()));
    std::memcpy(buffer.data(), original.constBits(), buffer.size());
    // The pointer-taking QImage constructor uses the buffer's memory without copying it, so
    // clearing the buffer below also clears this picture.
    QImage picture = wrapsBuffer ? QImage(buffer.data(), original.width(), original.height(),
                                          original.bytesPerLine(), original.format())
                                 : original.copy();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("text put there earlier"));

    CopyImageToClipboard(picture);
    picture.fill(Qt::black);  // the next draw
    std::fill(buffer.begin(), buffer.end(), uchar{0});

    const QMimeData* content = clipboard->mimeData();
    QVERIFY(content != nullptr);
    QVERIFY(!content->hasText());
    QVERIFY(content->hasImage());
    // The untouched original is the reference, so an image that still referred to the redrawn
    // pixels would read as black or zeros here.
    QCOMPARE(clipboard->image().convertToFormat(QImage::Format_RGB32), original);
}

QTEST_MAIN(TestClipboardImage)
#include "tst_clipboardimage.moc"
