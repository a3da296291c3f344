// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The main window as its layout builds it: frame, controls, labels and bevels, fonts,
// ranges, Tab-key order, menu, and the planes left free of controls.

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "FormFixture.h"
#include "PaintedControls.h"
#include "PictureHolder.h"
#include "SpinEdit.h"
#include "TrackBar.h"

using namespace vortane;

// Each test function checks one part of the window's fixed layout. The checks are against exact
// pixel rectangles, counts, orders and captions, so moving or adding a control in the layout means
// updating the matching table here.
class Form1LayoutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

private slots:
    // Qt Test calls init before every test function and every data row. Each case therefore gets a
    // newly built, shown window, and a change made by one case cannot reach the next: for example,
    // juliaImageHolderIsNeverShown calling show() on Image1.
    void init() { form = test::ShownForm(); }
    void cleanup() { form.reset(); }

    // The window height is the client surface's 718 pixels plus whatever the platform's menu bar
    // takes. With a 21-pixel menu bar, for example, the window must be 1016 by 739.
    void windowIsFixedCentredAndCaptioned()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("JULIA  SETS "));
        QCOMPARE(form->ClientSurface->size(), QSize(1016, 718));
        // Mapping the surface's origin into window coordinates must give (0, bar height), so the
        // surface starts right under the menu bar with no gap or side offset.
        QCOMPARE(form->ClientSurface->mapTo(form.get(), QPoint(0, 0)), QPoint(0, form->menuBar()->height()));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(form->size(), QSize(1016, 718 + form->menuBar()->height()));
        // Only the close button and system menu hints may be set; the minimize and maximize hints
        // must both be off.
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        const QPoint screenCentre = form->screen()->availableGeometry().center();
        // Centred to within the window frame's margins, which differ between platforms.
        const int margins = form->frameGeometry().width() - form->width();
        // The extra pixel covers QRect::center's integer halving, which can put either centre half
        // a pixel off for odd sizes.
        QVERIFY((form->frameGeometry().center() - screenCentre).manhattanLength() <= margins + 1);
        // Asking for a 32-pixel pixmap gives a null one when no window icon is set, so this checks
        // that an icon exists.
        QVERIFY(!form->windowIcon().pixmap(32).isNull());
    }

    // Rectangles are in the parent's coordinates. The check boxes sit inside group boxes, so
    // CheckBox1 and CheckBox7 both stand at (16, 24), and their order numbers restart at 0 within
    // each box.
    void controlsAsLaidOut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("tabOrder");
        QTest::newRow("Button1") << "Button1" << QRect(552, 624, 140, 48) << QStringLiteral("Start") << 0;
        QTest::newRow("Button2") << "Button2" << QRect(816, 624, 140, 48) << QStringLiteral("Exit") << 1;
        QTest::newRow("TrackBar1") << "TrackBar1" << QRect(56, 670, 393, 39) << QStringLiteral("") << 2;
        QTest::newRow("TrackBar2") << "TrackBar2" << QRect(480, 185, 45, 224) << QStringLiteral("") << 3;
        QTest::newRow("SpinEdit1") << "SpinEdit1" << QRect(248, 33, 49, 39) << QStringLiteral("") << 4;
        QTest::newRow("RadioGroup1") << "RadioGroup1" << QRect(192, 480, 92, 121) << QStringLiteral("P-Scaling") << 5;
        QTest::newRow("RadioButton1") << "RadioButton1" << QRect(200, 504, 49, 17) << QStringLiteral("1/2") << 6;
        QTest::newRow("RadioButton2") << "RadioButton2" << QRect(245, 504, 33, 17) << QStringLiteral("2") << 7;
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(68, 608, 209, 57) << QStringLiteral("Color palette") << 8;
        QTest::newRow("CheckBox1") << "CheckBox1" << QRect(16, 24, 41, 17) << QStringLiteral("RED") << 0;
        QTest::newRow("CheckBox2") << "CheckBox2" << QRect(72, 24, 57, 17) << QStringLiteral("GREEN") << 1;
        QTest::newRow("CheckBox3") << "CheckBox3" << QRect(144, 24, 57, 17) << QStringLiteral("BLUE") << 2;
        QTest::newRow("TrackBar3") << "TrackBar3" << QRect(888, 184, 35, 217) << QStringLiteral("") << 9;
        QTest::newRow("TrackBar4") << "TrackBar4" << QRect(584, 576, 337, 25) << QStringLiteral("") << 10;
        QTest::newRow("RadioGroup2") << "RadioGroup2" << QRect(704, 424, 81, 73) << QStringLiteral("Z-Scaling") << 11;
        QTest::newRow("RadioButton3") << "RadioButton3" << QRect(712, 440, 41, 25) << QStringLiteral("1/2") << 12;
        QTest::newRow("RadioButton4") << "RadioButton4" << QRect(752, 440, 25, 25) << QStringLiteral("2") << 13;
        QTest::newRow("GroupBox3") << "GroupBox3" << QRect(592, 520, 209, 49) << QStringLiteral("Color palette") << 14;
        QTest::newRow("CheckBox7") << "CheckBox7" << QRect(16, 24, 49, 17) << QStringLiteral("RED") << 0;
        QTest::newRow("CheckBox8") << "CheckBox8" << QRect(72, 24, 73, 17) << QStringLiteral("GREEN") << 1;
        QTest::newRow("CheckBox9") << "CheckBox9" << QRect(144, 24, 57, 17) << QStringLiteral("BLUE") << 2;
        QTest::newRow("RadioButton5") << "RadioButton5" << QRect(200, 528, 41, 17) << QStringLiteral("1/5") << 15;
        QTest::newRow("RadioButton6") << "RadioButton6" << QRect(245, 528, 33, 17) << QStringLiteral("5") << 16;
        QTest::newRow("RadioButton7") << "RadioButton7" << QRect(200, 552, 41, 17) << QStringLiteral("1/10") << 17;
        QTest::newRow("RadioButton8") << "RadioButton8" << QRect(245, 552, 36, 17) << QStringLiteral("10") << 18;
        QTest::newRow("RadioButton9") << "RadioButton9" << QRect(224, 576, 49, 17) << QStringLiteral("NO") << 19;
        QTest::newRow("RadioButton10") << "RadioButton10" << QRect(712, 472, 41, 17) << QStringLiteral("1/5") << 20;
        QTest::newRow("RadioButton11") << "RadioButton11" << QRect(752, 472, 25, 17) << QStringLiteral("5") << 21;
    }

    // findChild searches the whole tree, so it also finds the check boxes nested in group boxes.
    // An empty caption is expected for the sliders and the spin edit.
    void controlsAsLaidOut()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        auto* widget = form->ClientSurface->findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        QCOMPARE(test::CaptionOf(widget), caption);
        QVERIFY(widget->isVisible());
        // The parent rule rests on the name alone: a name starting with CheckBox must not be a
        // direct child of the client surface, and every other control must be one.
        const bool inGroupBox = name.startsWith(QLatin1String("CheckBox"));
        QCOMPARE(widget->parentWidget() == form->ClientSurface, !inGroupBox);
    }

    // The walk starts at Button1 and follows nextInFocusChain until it comes back round to
    // Button1. Only the listed names are collected, so labels, group boxes and other widgets in
    // the chain are skipped.
    void tabKeyOrder()
    {
        // Group boxes and radio groups take no focus; a group box's children take its place.
        const QStringList expected{"Button1",      "Button2",      "TrackBar1",    "TrackBar2",     "SpinEdit1",
                                   "RadioButton1", "RadioButton2", "CheckBox1",    "CheckBox2",     "CheckBox3",
                                   "TrackBar3",    "TrackBar4",    "RadioButton3", "RadioButton4",  "CheckBox7",
                                   "CheckBox8",    "CheckBox9",    "RadioButton5", "RadioButton6",  "RadioButton7",
                                   "RadioButton8", "RadioButton9", "RadioButton10", "RadioButton11"};
        QStringList chain;
        QWidget* widget = form->Button1;
        do {
            // The second test keeps only a widget's first appearance, so a repeat in the chain
            // cannot add a name twice.
            if (expected.contains(widget->objectName()) && !chain.contains(widget->objectName())) {
                chain << widget->objectName();
            }
            widget = widget->nextInFocusChain();
        } while (widget != form->Button1);
        QCOMPARE(chain, expected);
        // Both containers must refuse focus; otherwise Tab would stop on them between their
        // neighbours.
        QCOMPARE(form->RadioGroup1->focusPolicy(), Qt::NoFocus);
        QCOMPARE(form->GroupBox3->focusPolicy(), Qt::NoFocus);
    }

    // frequency is the tick interval and pageSize is the page step. TrackBar2's selection spans
    // its full range of 16 to 40, while TrackBar3 and TrackBar4 have a selection of 0 to 0.
    void slidersAsLaidOut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selEnd");
        QTest::addColumn<int>("ticks");
        QTest::newRow("TrackBar1") << "TrackBar1" << int(Qt::Horizontal) << 1 << 1000 << 335 << 1 << 2 << 0 << 1000
                                   << int(TickMarks::TopLeft);
        QTest::newRow("TrackBar2") << "TrackBar2" << int(Qt::Vertical) << 16 << 40 << 16 << 2 << 1 << 16 << 40
                                   << int(TickMarks::BottomRight);
        QTest::newRow("TrackBar3") << "TrackBar3" << int(Qt::Vertical) << 8 << 32 << 16 << 2 << 1 << 0 << 0
                                   << int(TickMarks::BottomRight);
        QTest::newRow("TrackBar4") << "TrackBar4" << int(Qt::Horizontal) << 1 << 1000 << 270 << 1 << 2 << 0 << 0
                                   << int(TickMarks::BottomRight);
    }

    // QTEST compares a value against the current row's column of that name, so only the name needs
    // QFETCH.
    void slidersAsLaidOut()
    {
        QFETCH(QString, name);
        auto* slider = form->ClientSurface->findChild<TrackBar*>(name);
        QVERIFY(slider);
        QTEST(int(slider->orientation()), "orientation");
        QTEST(slider->minimum(), "min");
        QTEST(slider->maximum(), "max");
        QTEST(slider->value(), "position");
        QTEST(slider->tickInterval(), "frequency");
        QTEST(slider->pageStep(), "pageSize");
        QTEST(slider->SelStart(), "selStart");
        QTEST(slider->SelEnd(), "selEnd");
        QTEST(int(slider->TickSide()), "ticks");
        QCOMPARE(slider->singleStep(), 1);
        // A vertical slider has its minimum at the top.
        QCOMPARE(slider->invertedAppearance(), slider->orientation() == Qt::Vertical);
    }

    // The spin edit allows 2 to 6 in steps of 1, starts at 2, and uses a 24-pixel font.
    void spinEditAsLaidOut()
    {
        QCOMPARE(form->SpinEdit1->minimum(), 2);
        QCOMPARE(form->SpinEdit1->maximum(), 6);
        QCOMPARE(form->SpinEdit1->value(), 2);
        QCOMPARE(form->SpinEdit1->singleStep(), 1);
        QCOMPARE(form->SpinEdit1->font().pixelSize(), 24);
    }

    // findChildren also searches nested widgets, and exactly eleven radio buttons must exist. Of
    // all eleven, only RadioButton1 starts checked.
    void radioButtonsAndCheckBoxesStartAsLaidOut()
    {
        const QList<QRadioButton*> radios = form->ClientSurface->findChildren<QRadioButton*>();
        QCOMPARE(radios.size(), 11);
        for (QRadioButton* radio : radios) {
            QCOMPARE(radio->isChecked(), radio == form->RadioButton1);
        }
        // In both colour groups RED and GREEN start checked and BLUE does not.
        QVERIFY(form->CheckBox1->isChecked() && form->CheckBox2->isChecked() && !form->CheckBox3->isChecked());
        QVERIFY(form->CheckBox7->isChecked() && form->CheckBox8->isChecked() && !form->CheckBox9->isChecked());
    }

    // The captions of Label4 and Label8 are not compared here; their number lines are checked in
    // scalesShowTheLimitsOfTheirSliders. Label9's caption is checked together with Label14's in
    // makersNoticeIsSplitAfterTheSign.
    void labelsAsLaidOut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("captionGiven");
        QTest::newRow("Label1") << "Label1" << QPoint(592, 24) << 373 << 73 << QStringLiteral(" JULIA SETS ") << true;
        QTest::newRow("Label2") << "Label2" << QPoint(480, 144) << 88 << 23 << QStringLiteral("  MNmax   ") << true;
        QTest::newRow("Label3") << "Label3" << QPoint(336, 624) << 95 << 23 << QStringLiteral("  MColors  ") << true;
        QTest::newRow("Label4") << "Label4" << QPoint(528, 192) << 42 << 208 << QStringLiteral("") << false;
        QTest::newRow("Label5") << "Label5" << QPoint(248, 74) << 135 << 38
                                << QStringLiteral("     2 Mandelbrot Set    3,4,...Analogous Sets") << true;
        QTest::newRow("Label7") << "Label7" << QPoint(322, 26) << 45 << 46 << QStringLiteral("            Z") << true;
        // The maker's notice stands on one line, whole above the window's bottom edge.
        QTest::newRow("Label9") << "Label9" << QPoint(752, 696) << 127 << 13 << QStringLiteral("") << false;
        QTest::newRow("Label6") << "Label6" << QPoint(888, 144) << 78 << 23 << QStringLiteral("  JNmax  ") << true;
        QTest::newRow("Label8") << "Label8" << QPoint(928, 184) << 42 << 208 << QStringLiteral("") << false;
        QTest::newRow("Label10") << "Label10" << QPoint(824, 536) << 75 << 23 << QStringLiteral(" JColors ") << true;
        // Label11's caption is 23 spaces, a blank strip. Its effect on Label7 is checked in
        // labelsAndBevelsArePaintedInCreationOrder.
        QTest::newRow("Label11") << "Label11" << QPoint(304, 26) << 69 << 13 << QString(23, QLatin1Char(' ')) << true;
        QTest::newRow("Label12") << "Label12" << QPoint(152, 448) << 186 << 24
                                 << QStringLiteral("  P - Mandelbrot Plane") << true;
        QTest::newRow("Label13") << "Label13" << QPoint(664, 392) << 129 << 24 << QStringLiteral("  Z - Julia Plane")
                                 << true;
        QTest::newRow("Label14") << "Label14" << QPoint(740, 692) << 11 << 20 << QStringLiteral("\u00A9") << true;
    }

    // The labels are painted controls rather than widgets, so they are found through the fixture
    // by name and cast to PaintedLabel.
    void labelsAsLaidOut()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, at);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, caption);
        QFETCH(bool, captionGiven);
        const auto* label = dynamic_cast<const PaintedLabel*>(test::PaintedNamed(*form, name));
        QVERIFY(label);
        QCOMPARE(label->Geometry().topLeft(), at);
        // Labels size themselves to their text: the lines the layout gives, and about the
        // width it gives (the stand-in faces differ from the original ones by a few pixels).
        QCOMPARE(label->Geometry().height(), height);
        // For Label1, with 373 expected, any width from 369 to 377 passes. On failure the actual
        // width is printed.
        QVERIFY2(std::abs(label->Geometry().width() - width) <= 4, qPrintable(QString::number(label->Geometry().width())));
        if (captionGiven) {
            QCOMPARE(label->Caption(), caption);
        }
    }

    // Each line is trimmed, so padding in the text does not matter.
    void scalesShowTheLimitsOfTheirSliders()
    {
        // The numbers are the limits at every fourth slider position, one per line pair.
        const auto numbers = [&](const char* name) {
            QStringList shown;
            for (const QString& line : dynamic_cast<const PaintedLabel*>(test::PaintedNamed(*form, name))->Lines()) {
                shown << line.trimmed();
            }
            return shown;
        };
        // TrackBar2 runs from 16 to 40, so every fourth position gives seven values: 16, 20 and so
        // on up to 40. That makes seven numbers with six blank lines between them, 13 lines in
        // all. The top position shows 100 and the bottom 100000.
        QCOMPARE(numbers("Label4"), (QStringList{"100", "", "300", "", "1000", "", "3000", "", "10000", "", "30000", "",
                                                 "100000"}));
        // TrackBar3 runs from 8 to 32, which also gives seven positions: 8, 12 and so on up to 32.
        // They show 10 up to 10000.
        QCOMPARE(numbers("Label8"),
                 (QStringList{"10", "", "30", "", "100", "", "300", "", "1000", "", "3000", "", "10000"}));
    }

    // Label14 holds only the sign and stands just left of Label9. Joining the two captions with
    // one space must give the whole notice.
    void makersNoticeIsSplitAfterTheSign()
    {
        const auto* sign = dynamic_cast<const PaintedLabel*>(test::PaintedNamed(*form, "Label14"));
        const auto* rest = dynamic_cast<const PaintedLabel*>(test::PaintedNamed(*form, "Label9"));
        QCOMPARE(sign->Caption() + QLatin1Char(' ') + rest->Caption(), QStringLiteral("\u00A9 2026 Vortane authors"));
    }

    // PaintedControls gives the painting order, so a later control paints over an earlier one
    // where they overlap.
    void labelsAndBevelsArePaintedInCreationOrder()
    {
        QStringList order;
        for (const auto& control : form->ClientSurface->PaintedControls()) {
            order << control->Name();
        }
        QCOMPARE(order, (QStringList{"Label1", "Bevel1", "Label2",  "Bevel2",  "Label3",  "Bevel3",  "Label4",
                                     "Bevel4", "Bevel5", "Bevel7",  "Label5",  "Label7",  "Label9",  "Label6",
                                     "Bevel6", "Label8", "Label10", "Bevel8",  "Bevel12", "Bevel13", "Bevel9",
                                     "Label11", "Label12", "Label13", "Label14"}));
        // Label11 covers the top rows of Label7's white plate with the window colour.
        const QImage& picture = form->ClientSurface->Picture();
        // Label11 starts at y 26 and is 13 rows high, so its last row is 38. Column 324 lies
        // inside both labels, so row 38 shows Label11's window colour and row 39 shows Label7's
        // white.
        QCOMPARE(picture.pixel(324, 38), form->ClientSurface->WindowColour().rgb());
        QCOMPARE(picture.pixel(324, 39), qRgb(255, 255, 255));
    }

    void fonts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        const QString sans = QStringLiteral("Liberation Sans");
        const QString serif = QStringLiteral("Liberation Serif");
        QTest::newRow("Label1") << "Label1" << serif << 64;
        QTest::newRow("Label7") << "Label7" << serif << 21;
        QTest::newRow("Label5") << "Label5" << serif << 16;
        QTest::newRow("Button1") << "Button1" << sans << 24;
        QTest::newRow("Label12") << "Label12" << sans << 19;
        QTest::newRow("Label14") << "Label14" << sans << 16;
        QTest::newRow("Label4") << "Label4" << sans << 13;
        QTest::newRow("RadioGroup2") << "RadioGroup2" << sans << 13;
        QTest::newRow("GroupBox1") << "GroupBox1" << sans << 13;
        QTest::newRow("Label9") << "Label9" << sans << 12;
        QTest::newRow("Label11") << "Label11" << sans << 11;
        QTest::newRow("RadioButton9") << "RadioButton9" << sans << 11;
        QTest::newRow("CheckBox8") << "CheckBox8" << sans << 11;
    }

    // A name that is not a painted label is looked up as a widget, so one table covers both kinds.
    // Every listed font must be neither bold nor italic.
    void fonts()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFont font;
        if (const auto* label = dynamic_cast<const PaintedLabel*>(test::PaintedNamed(*form, name))) {
            font = label->Font().font;
        } else {
            font = form->ClientSurface->findChild<QWidget*>(name)->font();
        }
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pixelSize(), pixels);
        QVERIFY(!font.bold() && !font.italic());
    }

    // The menu is flattened into one list: each title followed by a colon, then its items, with a
    // dash for a separator. No item may have a shortcut, and no title or item may carry an
    // ampersand mnemonic.
    void mainMenu()
    {
        QStringList shown;
        for (QAction* menu : form->menuBar()->actions()) {
            shown << menu->text() + QLatin1Char(':');
            for (QAction* item : menu->menu()->actions()) {
                shown << (item->isSeparator() ? QStringLiteral("-") : item->text());
                QVERIFY(item->shortcuts().isEmpty());
                QVERIFY(!item->text().contains(QLatin1Char('&')));
            }
            QVERIFY(!menu->text().contains(QLatin1Char('&')));
        }
        // "Save " keeps its trailing space, and the comparison is exact.
        QCOMPARE(shown, (QStringList{"File:", "Save ", "Save As...", "-", "Exit", "Edit:", "Copy", "Help:", "Comments",
                                     "About..."}));
        // File must be the first title; the keyboard test expects Alt to land on Files1's title.
        QCOMPARE(form->Files1->menuAction(), form->menuBar()->actions().at(0));
        QVERIFY(form->N1->isSeparator());
        QCOMPARE(form->About2->text(), QStringLiteral("About..."));
    }

    void noControlCoversAPlaneOrItsFrame_data()
    {
        QTest::addColumn<QRect>("frame");
        // A QRect built from two corner points includes both, so the P frame is 403 pixels square
        // and the Z frame 203.
        QTest::newRow("P plane") << QRect(QPoint(49, 139), QPoint(451, 441));
        QTest::newRow("Z plane") << QRect(QPoint(629, 179), QPoint(831, 381));
    }

    // Every pixel of the frame is probed. childAt reports only visible child widgets, so painted
    // labels and the hidden Image1 never count here. The failure message names the widget and the
    // point where it was found.
    void noControlCoversAPlaneOrItsFrame()
    {
        QFETCH(QRect, frame);
        for (int y = frame.top(); y <= frame.bottom(); ++y) {
            for (int x = frame.left(); x <= frame.right(); ++x) {
                if (QWidget* child = form->ClientSurface->childAt(x, y)) {
                    QFAIL(qPrintable(QStringLiteral("%1 at (%2, %3)").arg(child->objectName()).arg(x).arg(y)));
                }
            }
        }
    }

    // Image1 must keep its 200 by 200 place over the Z area and stay invisible even after an
    // explicit show(). It must also hold no picture.
    void juliaImageHolderIsNeverShown()
    {
        QCOMPARE(form->Image1->geometry(), QRect(648, 208, 200, 200));
        QVERIFY(!form->Image1->isVisible());
        form->Image1->show();
        QVERIFY(!form->Image1->isVisible());
        QVERIFY(form->Image1->Picture() == nullptr);
    }
};

QTEST_MAIN(Form1LayoutTest)
#include "tst_form1_layout.moc"
