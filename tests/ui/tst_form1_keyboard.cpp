// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The main window from the keyboard: the sliders' arrow and page keys, Enter on the focused
// push button, and the menu bar showing which title has the keyboard.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionSlider>
#include <QTest>

#include "FormFixture.h"
#include "LimitScale.h"
#include "ModalDriver.h"
#include "TrackBar.h"

using namespace vortane;

namespace {

// Where a slider's thumb stands on the screen: its rectangle as the slider's style places it.
QRect ThumbRect(const TrackBar& slider)
{
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.upsideDown = slider.orientation() == Qt::Horizontal
                            ? slider.invertedAppearance() != (slider.layoutDirection() == Qt::RightToLeft)
                            : !slider.invertedAppearance();
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
}

// The menu bar as it shows on screen.
QImage MenuBarPicture(QMenuBar* bar)
{
    bar->repaint();
    return bar->grab().toImage();
}

// Whether a rectangle of two pictures of the same size differs anywhere.
bool Differs(const QImage& a, const QImage& b, const QRect& area)
{
    return a.copy(area) != b.copy(area);
}

}  // namespace

class Form1KeyboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    TrackBar* Slider(const QString& name) { return form->ClientSurface->findChild<TrackBar*>(name); }

    // Gives the keyboard focus to a control of the window and returns the widget that has it.
    QWidget* Focus(QWidget* control)
    {
        form->activateWindow();
        control->setFocus(Qt::TabFocusReason);
        return QApplication::focusWidget();
    }

private slots:
    void init() { form = test::ShownForm(); }
    void cleanup() { form.reset(); }

    // Left and Up step towards the minimum, Right and Down towards the maximum, in both
    // orientations; the vertical sliders have their minimum at the top, so Right and Down
    // move their thumb down.
    void sliderKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("TrackBar2 Down") << "TrackBar2" << int(Qt::Key_Down) << 20 << 21;
        QTest::newRow("TrackBar2 Right") << "TrackBar2" << int(Qt::Key_Right) << 20 << 21;
        QTest::newRow("TrackBar2 Up") << "TrackBar2" << int(Qt::Key_Up) << 20 << 19;
        QTest::newRow("TrackBar2 Left") << "TrackBar2" << int(Qt::Key_Left) << 20 << 19;
        QTest::newRow("TrackBar2 PageDown") << "TrackBar2" << int(Qt::Key_PageDown) << 20 << 21;
        QTest::newRow("TrackBar2 End") << "TrackBar2" << int(Qt::Key_End) << 20 << 40;
        QTest::newRow("TrackBar2 Home") << "TrackBar2" << int(Qt::Key_Home) << 20 << 16;
        QTest::newRow("TrackBar2 Up at the top") << "TrackBar2" << int(Qt::Key_Up) << 16 << 16;
        QTest::newRow("TrackBar3 Right") << "TrackBar3" << int(Qt::Key_Right) << 16 << 17;
        QTest::newRow("TrackBar3 Left") << "TrackBar3" << int(Qt::Key_Left) << 16 << 15;
        QTest::newRow("TrackBar3 Down") << "TrackBar3" << int(Qt::Key_Down) << 16 << 17;
        QTest::newRow("TrackBar3 PageUp") << "TrackBar3" << int(Qt::Key_PageUp) << 16 << 15;
        QTest::newRow("TrackBar3 Right at the bottom") << "TrackBar3" << int(Qt::Key_Right) << 32 << 32;
        QTest::newRow("TrackBar1 Right") << "TrackBar1" << int(Qt::Key_Right) << 500 << 501;
        QTest::newRow("TrackBar1 Down") << "TrackBar1" << int(Qt::Key_Down) << 500 << 501;
        QTest::newRow("TrackBar1 Up") << "TrackBar1" << int(Qt::Key_Up) << 500 << 499;
        QTest::newRow("TrackBar1 PageDown") << "TrackBar1" << int(Qt::Key_PageDown) << 500 << 502;
        QTest::newRow("TrackBar4 Left") << "TrackBar4" << int(Qt::Key_Left) << 270 << 269;
        QTest::newRow("TrackBar4 PageUp") << "TrackBar4" << int(Qt::Key_PageUp) << 270 << 268;
    }

    void sliderKeys()
    {
        QFETCH(QString, name);
        QFETCH(int, key);
        QFETCH(int, from);
        QFETCH(int, to);
        QTest::mouseClick(form->Button1, Qt::LeftButton);  // the sliders take input from the first Start on
        TrackBar* slider = Slider(name);
        QVERIFY(slider);
        slider->setValue(from);
        const QRect before = ThumbRect(*slider);
        QCOMPARE(Focus(slider), slider);

        QTest::keyClick(slider, Qt::Key(key));

        QCOMPARE(slider->value(), to);
        // The handler saw the new position.
        if (name == "TrackBar1") {
            QCOMPARE(int(form->State.MColors), to);
        } else if (name == "TrackBar2") {
            QCOMPARE(form->State.MNmax, LimitScale(to));
        } else if (name == "TrackBar3") {
            QCOMPARE(form->State.JNmax, LimitScale(to));
        } else {
            QCOMPARE(int(form->State.JColors), to);
        }
        // On screen the thumb moves down (vertical) or right (horizontal) when the position
        // grows. A vertical slider has few positions, each one some pixels apart; a step of a
        // horizontal one may stay within a pixel.
        const QRect after = ThumbRect(*slider);
        const int moved = slider->orientation() == Qt::Vertical ? after.top() - before.top() : after.left() - before.left();
        QVERIFY(moved == 0 || (moved > 0) == (to > from));
        if (slider->orientation() == Qt::Vertical) {
            QCOMPARE(moved != 0, to != from);
        }
    }

    // Enter and the keypad's Enter press the focused "Start" or "Exit", as Space does.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::newRow("Start, Return") << "Button1" << int(Qt::Key_Return);
        QTest::newRow("Start, keypad Enter") << "Button1" << int(Qt::Key_Enter);
        QTest::newRow("Start, Space") << "Button1" << int(Qt::Key_Space);
        QTest::newRow("Exit, Return") << "Button2" << int(Qt::Key_Return);
        QTest::newRow("Exit, Space") << "Button2" << int(Qt::Key_Space);
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        auto* pressed = form->ClientSurface->findChild<QPushButton*>(button);
        QVERIFY(pressed);
        int asked = 0;
        test::WhenModalShown([&asked](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                ++asked;
                for (QAbstractButton* b : box->buttons()) {
                    if (b->text() == QStringLiteral("&No")) {
                        b->click();
                    }
                }
            }
        });
        QCOMPARE(Focus(pressed), pressed);

        QTest::keyClick(pressed, Qt::Key(key));

        if (button == "Button1") {
            QVERIFY(form->State.FirstStartDone);  // Start ran: the window is armed
            QVERIFY(form->TrackBar1->isEnabled());
        } else {
            QTRY_COMPARE(asked, 1);  // Exit asked to close; "&No" keeps the window
            QVERIFY(form->isVisible());
            QVERIFY(!form->State.FirstStartDone);
        }
    }

    // A key that is not Enter leaves the focused button alone.
    void otherKeysDoNotPressTheButton()
    {
        QCOMPARE(Focus(form->Button1), form->Button1);
        QTest::keyClick(form->Button1, Qt::Key_A);
        QTest::keyClick(form->Button1, Qt::Key_Escape);
        QVERIFY(!form->State.FirstStartDone);
    }

    // Alt alone puts the keyboard in the menu bar on its first title, and the title shows it,
    // also while "File" and "Edit" are disabled before the first Start; Esc gives the keyboard
    // back and the highlight goes.
    void altHighlightsTheFirstMenuTitle_data()
    {
        QTest::addColumn<bool>("started");
        QTest::newRow("before the first Start") << false;
        QTest::newRow("after the first Start") << true;
    }

    void altHighlightsTheFirstMenuTitle()
    {
        QFETCH(bool, started);
        QMenuBar* bar = form->menuBar();
        if (started) {
            QTest::mouseClick(form->Button1, Qt::LeftButton);
        }
        QCOMPARE(Focus(form->Button1), form->Button1);
        const QImage normal = MenuBarPicture(bar);
        const QRect file = bar->actionGeometry(form->Files1->menuAction());
        // Right goes to the next title that can open: "Edit", or "Help" while "Edit" is disabled.
        QAction* next = started ? form->Edit1->menuAction() : form->Help1->menuAction();
        const QRect nextTitle = bar->actionGeometry(next);

        QTest::keyPress(form->Button1, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(form->Button1, Qt::Key_Alt);

        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar));
        QCOMPARE(bar->activeAction(), form->Files1->menuAction());
        const QImage inMenuBar = MenuBarPicture(bar);
        QVERIFY(Differs(normal, inMenuBar, file));
        QVERIFY(!Differs(normal, inMenuBar, nextTitle));

        // Right moves the highlight to the next title.
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(bar->activeAction(), next);
        const QImage onNext = MenuBarPicture(bar);
        QVERIFY(!Differs(normal, onNext, file));
        QVERIFY(Differs(normal, onNext, nextTitle));

        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Button1));
        QCOMPARE(MenuBarPicture(bar), normal);
    }

    // A menu closed with Esc leaves the keyboard on its title in the menu bar, highlighted.
    void closedMenuLeavesItsTitleHighlighted()
    {
        QMenuBar* bar = form->menuBar();
        QCOMPARE(Focus(form->Button1), form->Button1);
        const QImage normal = MenuBarPicture(bar);
        const QRect help = bar->actionGeometry(form->Help1->menuAction());

        QTest::mouseClick(bar, Qt::LeftButton, {}, help.center());
        QTRY_VERIFY(form->Help1->isVisible());
        QTest::keyClick(form->Help1, Qt::Key_Escape);
        QTRY_VERIFY(!form->Help1->isVisible());

        QCOMPARE(bar->activeAction(), form->Help1->menuAction());
        QVERIFY(Differs(normal, MenuBarPicture(bar), help));
        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_COMPARE(MenuBarPicture(bar), normal);
    }
};

QTEST_MAIN(Form1KeyboardTest)
#include "tst_form1_keyboard.moc"
