// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// Details of the window that must read right in the stand-in fonts and style: whole numbers
// on the iteration-limit scales, the maker's notice on one line, captions on the frame line
// of their group boxes, and a slider selection only where a slider has one.

#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "FormFixture.h"
#include "PaintedControls.h"
#include "TrackBar.h"

using namespace vortane;

namespace {

bool IsInk(QRgb pixel)
{
    return qGray(pixel) < 100;
}

// Bluish pixels: the selection colour, not the grays of the channel, ticks and thumb.
int BluePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qBlue(p) - qRed(p) > 60 ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

class Form1DetailsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    const PaintedLabel* Label(const char* name) const
    {
        return dynamic_cast<const PaintedLabel*>(test::PaintedNamed(*form, QString::fromLatin1(name)));
    }

    // The window as the screen shows it over a widget's rectangle, siblings included.
    QImage Shown(const QWidget* widget) const
    {
        const QRect rect(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
        return form->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void init() { form = test::ShownForm(); }
    void cleanup() { form.reset(); }

    void scaleNumbersAreWhole_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("MNmax") << "Label4"
                               << QStringList{"100", "300", "1000", "3000", "10000", "30000", "100000"};
        QTest::newRow("JNmax") << "Label8" << QStringList{"10", "30", "100", "300", "1000", "3000", "10000"};
    }

    void scaleNumbersAreWhole()
    {
        QFETCH(QString, label);
        QFETCH(QStringList, numbers);
        const PaintedLabel* scale = Label(qPrintable(label));
        QVERIFY(scale != nullptr);
        const QRect area = scale->Geometry();
        const int lineHeight = scale->Font().lineHeight;
        const QStringList lines = scale->Lines();
        QStringList shown;
        QList<int> shownOn;
        const QImage& screen = form->ClientSurface->Picture();
        for (int i = 0; i < lines.size(); ++i) {
            const QString number = lines[i].trimmed();
            if (number.isEmpty()) {
                continue;
            }
            shown << number;
            shownOn << i;
            const QFontMetrics metrics(scale->LineFont(lines[i]));
            QVERIFY2(metrics.horizontalAdvance(number) <= area.width(), qPrintable(number));
            QVERIFY2(metrics.boundingRect(number).right() < area.width(), qPrintable(number));
            // No ink on the label's last column: nothing of the number meets the clip.
            const int top = area.top() + i * lineHeight;
            for (int y = top; y < top + lineHeight; ++y) {
                QVERIFY2(!IsInk(screen.pixel(area.right(), y)), qPrintable(number));
            }
        }
        QCOMPARE(shown, numbers);
        // Every other line: one number every 32 pixels, beside the slider's positions.
        QCOMPARE(lineHeight, 16);
        QCOMPARE(shownOn, (QList<int>{0, 2, 4, 6, 8, 10, 12}));
    }

    void makersNoticeStandsOnOneLine()
    {
        const PaintedLabel* sign = Label("Label14");
        const PaintedLabel* rest = Label("Label9");
        QVERIFY(sign != nullptr && rest != nullptr);
        QCOMPARE(rest->Lines(), QStringList{rest->Caption()});
        QVERIFY(QFontMetrics(rest->Font().font).horizontalAdvance(rest->Caption()) <= rest->Geometry().width());
        QVERIFY(rest->Geometry().bottom() < form->ClientSurface->height());
        QVERIFY(sign->Geometry().right() < rest->Geometry().left());
    }

    void captionsStandOnTheFrameLine_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("P-Scaling") << "RadioGroup1";
        QTest::newRow("Z-Scaling") << "RadioGroup2";
        QTest::newRow("P palette") << "GroupBox1";
        QTest::newRow("Z palette") << "GroupBox3";
    }

    void captionsStandOnTheFrameLine()
    {
        QFETCH(QString, box);
        const auto* frame = form->ClientSurface->findChild<QGroupBox*>(box);
        QVERIFY(frame != nullptr);
        const QImage shown = Shown(frame);
        const QRgb window = form->ClientSurface->WindowColour().rgb();

        // The frame's top line: the first row that is not the window colour at the frame's
        // left edge, left of the caption.
        int lineRow = -1;
        for (int y = 0; y < shown.height() && lineRow < 0; ++y) {
            if (shown.pixel(2, y) != window) {
                lineRow = y;
            }
        }
        QVERIFY(lineRow >= 0);
        // The caption's ink, within the first line of the caption's font.
        const QFontMetrics captionMetrics(frame->font());
        const int captionWidth = captionMetrics.horizontalAdvance(frame->title());
        int inkTop = -1;
        int inkBottom = -1;
        for (int y = 0; y < captionMetrics.height(); ++y) {
            for (int x = 4; x < 12 + captionWidth; ++x) {
                if (IsInk(shown.pixel(x, y))) {
                    inkTop = inkTop < 0 ? y : inkTop;
                    inkBottom = y;
                }
            }
        }
        QVERIFY(inkTop >= 0);
        QVERIFY2(inkTop < lineRow && lineRow < inkBottom,
                 qPrintable(QStringLiteral("line at %1, caption from %2 to %3").arg(lineRow).arg(inkTop).arg(inkBottom)));
        // The line runs on right of the caption and is broken behind it.
        const QRgb line = shown.pixel(2, lineRow);
        QCOMPARE(shown.pixel(14 + captionWidth, lineRow), line);
        int lineUnderCaption = 0;
        for (int x = 10; x < 6 + captionWidth; ++x) {
            lineUnderCaption += shown.pixel(x, lineRow) == line ? 1 : 0;
        }
        QVERIFY2(lineUnderCaption < captionWidth / 4, qPrintable(QString::number(lineUnderCaption)));

        // The radio buttons inside the frame start below the caption and the line.
        const QRect area = frame->geometry();
        for (const QRadioButton* radio : form->ClientSurface->findChildren<QRadioButton*>()) {
            if (area.contains(radio->geometry())) {
                QVERIFY2(radio->y() > area.top() + std::max(inkBottom, lineRow + 1), qPrintable(radio->objectName()));
            }
        }
    }

    void aSliderShowsASelectionOnlyWhereItHasOne()
    {
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // TrackBar1 and TrackBar2 select their whole range; TrackBar3 and TrackBar4 select
        // nothing, whatever their position.
        QVERIFY(BluePixels(Shown(form->TrackBar1)) > 0);
        QVERIFY(BluePixels(Shown(form->TrackBar2)) > 0);
        for (TrackBar* bare : {form->TrackBar3, form->TrackBar4}) {
            QCOMPARE(bare->SelStart(), 0);
            QCOMPARE(bare->SelEnd(), 0);
            for (const int position : {bare->minimum(), bare->value(), bare->maximum()}) {
                bare->setValue(position);
                QCOMPARE(BluePixels(Shown(bare)), 0);
            }
        }
    }
};

QTEST_MAIN(Form1DetailsTest)
#include "tst_form1_details.moc"
