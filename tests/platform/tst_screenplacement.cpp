// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// Where a window is placed: centred on the available area, or, on each axis where it is
// larger than that area, at its start, so that the title bar and menu bar stay reachable.

#include <QTest>

#include "ScreenPlacement.h"

using namespace vortane;

class ScreenPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void placedFrame_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("topLeft");
        // The window (1016 x 740 with its menu bar) on the 1280 x 1024 screen: centred.
        QTest::newRow("fits") << QSize(1016, 740) << QRect(0, 0, 1280, 1024) << QPoint(132, 142);
        QTest::newRow("fits beside a panel") << QSize(1016, 740) << QRect(0, 32, 1280, 992) << QPoint(132, 158);
        QTest::newRow("exactly the area") << QSize(1280, 1024) << QRect(0, 0, 1280, 1024) << QPoint(0, 0);
        // At scale factor 1.5 (1524 x 1110 screen pixels): the top left of the area, where
        // centring would put it at (-122, -43).
        QTest::newRow("larger both ways") << QSize(1524, 1110) << QRect(0, 0, 1280, 1024) << QPoint(0, 0);
        QTest::newRow("larger, below a top panel") << QSize(1524, 1110) << QRect(0, 28, 1280, 996) << QPoint(0, 28);
        QTest::newRow("wider only") << QSize(1400, 700) << QRect(0, 0, 1280, 1024) << QPoint(0, 162);
        QTest::newRow("taller only") << QSize(1000, 1100) << QRect(0, 0, 1280, 1024) << QPoint(140, 0);
        QTest::newRow("second screen") << QSize(1524, 1110) << QRect(1280, 0, 1280, 1024) << QPoint(1280, 0);
    }

    void placedFrame()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, topLeft);
        QCOMPARE(PlacedFrame(frame, available), topLeft);
    }
};

QTEST_GUILESS_MAIN(ScreenPlacementTest)
#include "tst_screenplacement.moc"
