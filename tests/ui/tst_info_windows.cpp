// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// Help > "About..." and "Comments": a fresh modal window at every opening, owned by the main
// window, freed when it closes, centred, with its layout's content.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include "FormFixture.h"
#include "BevelPanel.h"
#include "ModalDriver.h"
#include "Unit2.h"
#include "Unit3.h"

using namespace vortane;

namespace {

// What a test saw of an information window while it was open.
struct Seen {
    // A QPointer becomes null once its widget is deleted, so the caller can check after closing
    // that the window was freed.
    QPointer<QWidget> window;
    QString caption;
    QSize client;
    QWidget* owner = nullptr;
    bool modal = false;
    bool centred = false;
    // Holds the object name of the focused widget, or an empty string when nothing has focus.
    QString focused;
};

// Records the window as it is while open. The centring tolerance is the frame's extra width plus
// one. For example, a 306-pixel frame round a 298-pixel client gives margins 8, so the centres may
// be 9 apart in Manhattan distance.
Seen Look(QWidget* window)
{
    Seen seen;
    seen.window = window;
    seen.caption = window->windowTitle();
    seen.client = window->size();
    seen.owner = window->parentWidget();
    seen.modal = window->isModal();
    const QPoint centre = window->screen()->availableGeometry().center();
    const int margins = window->frameGeometry().width() - window->width();
    seen.centred = (window->frameGeometry().center() - centre).manhattanLength() <= margins + 1;
    seen.focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    return seen;
}

}  // namespace

class InfoWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

private slots:
    void init() { form = test::ShownForm(); }
    void cleanup() { form.reset(); }

    // Opens About twice through About2. Each opening must be a TAboutBox that the global AboutBox
    // points to while it is shown, and Enter on the focused widget closes it. Each opening adds
    // three strings to texts, which makes six in all.
    void aboutOpensAFreshWindowEveryTime()
    {
        QVERIFY(form->Help1->menuAction()->isEnabled());  // also before the first Start
        std::vector<Seen> openings;
        QStringList texts;
        for (int i = 0; i < 2; ++i) {
            test::WhenModalShown([&](QWidget* modal) {
                openings.push_back(Look(modal));
                auto* box = qobject_cast<TAboutBox*>(modal);
                QVERIFY(box);
                QCOMPARE(box, AboutBox.data());
                texts << box->ProductName->text() << box->Label2->text() << box->Label1->text();
                QVERIFY(box->ProductName->font().bold());
                QVERIFY(!box->ProgramIcon->pixmap().isNull());
                QCOMPARE(box->ProgramIcon->pixmap().size(), QSize(209, 207));
                QCOMPARE(box->ProgramIcon->geometry(), QRect(8, 8, 65, 57));
                // "OK" is the only control that takes focus: Enter closes the window.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
            form->About2->trigger();
        }
        QCOMPARE(openings.size(), std::size_t{2});
        for (const Seen& seen : openings) {
            QVERIFY(seen.window.isNull());  // freed when it closed
            QCOMPARE(seen.caption, QStringLiteral("About Vortane"));
            QCOMPARE(seen.client, QSize(298, 213));
            QCOMPARE(seen.owner, form.get());
            QVERIFY(seen.modal);
            QVERIFY(seen.centred);
            QCOMPARE(seen.focused, QStringLiteral("OKButton"));
        }
        // Once the second box has closed, the global pointer is null again.
        QVERIFY(AboutBox.isNull());
        QCOMPARE(texts, (QStringList{"Vortane", "Version 5.0", "\u00A9 2026 Vortane authors", "Vortane",
                                     "Version 5.0", "\u00A9 2026 Vortane authors"}));
    }

    // The licence notice is added below the maker's notice: the other controls keep their
    // places, and the whole notice fits inside the panel without touching them.
    void aboutShowsTheLicenceAndNoWarranty()
    {
        // Builds the box directly and shows it without the menu or a modal loop, so its layout can
        // be measured at leisure.
        TAboutBox box(form.get());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QLabel* notice = box.LicenceNotice;
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->parentWidget(), static_cast<QWidget*>(box.Panel1));
        QVERIFY(notice->text().contains("ABSOLUTELY NO WARRANTY"));
        QVERIFY(notice->text().contains("free software"));
        QVERIFY(notice->text().contains("GNU General Public License, version 3 or later"));

        QCOMPARE(box.ProductName->pos(), QPoint(152, 24));
        QCOMPARE(box.Label2->pos(), QPoint(192, 64));
        QCOMPARE(box.Label1->pos(), QPoint(91, 96));
        QCOMPARE(box.OKButton->geometry(), QRect(111, 180, 75, 25));

        // Shrinks the panel by 2 pixels on every side: for example, a 100x50 panel gives a 96x46
        // inside area.
        const QRect inside = box.Panel1->rect().adjusted(2, 2, -2, -2);  // within the bevels
        QVERIFY2(inside.contains(notice->geometry()), qPrintable(QStringLiteral("notice at %1,%2 %3x%4")
                     .arg(notice->x()).arg(notice->y()).arg(notice->width()).arg(notice->height())));
        // The height the label needs for its own width must not exceed its actual height, so no
        // line of the notice is cut off.
        QVERIFY2(notice->heightForWidth(notice->width()) <= notice->height(),
                 qPrintable(QStringLiteral("the text needs %1 px, has %2")
                                .arg(notice->heightForWidth(notice->width())).arg(notice->height())));
        // The notice must not overlap the icon, the product name or either label.
        for (QWidget* other : {static_cast<QWidget*>(box.ProgramIcon), static_cast<QWidget*>(box.ProductName),
                               static_cast<QWidget*>(box.Label1), static_cast<QWidget*>(box.Label2)}) {
            QVERIFY2(!notice->geometry().intersects(other->geometry()), qPrintable(other->objectName()));
        }
    }

    // Opens Comments twice through About1. The first time, text is typed and the close box is
    // used; the second time, OK is clicked. Both openings must show the layout text, so edits are
    // not kept between openings.
    void commentsStartFromTheLayoutAtEveryOpening()
    {
        const QString layoutText = QString::fromUtf8(
            "  Программа рассчитана на работу \n"
            "  с подробными инструкциями,\n"
            "  содержащимися в нашей книге\n"
            "  (см. Приложение. Описание файлов\n"
            "  на компакт-диске, 2).\n");
        QStringList shown;
        std::vector<Seen> openings;
        for (const bool edit : {true, false}) {
            // The callback copies edit so it keeps this iteration's value.
            test::WhenModalShown([&, edit](QWidget* modal) {
                openings.push_back(Look(modal));
                auto* box = qobject_cast<TAboutBox1*>(modal);
                QVERIFY(box);
                shown << box->RichEdit1->toPlainText();
                QVERIFY(!box->RichEdit1->isReadOnly());
                // Five lines, each ending in a newline, give a sixth empty block.
                QCOMPARE(box->RichEdit1->document()->blockCount(), 6);
                if (edit) {
                    // Enter adds a line to the text rather than closing the window.
                    QTest::keyClicks(box->RichEdit1, "typed");
                    QTest::keyClick(box->RichEdit1, Qt::Key_Return);
                    QVERIFY(box->isVisible());
                    QVERIFY(box->RichEdit1->toPlainText().contains("typed"));
                    box->close();  // the close box
                } else {
                    box->OKButton->click();
                }
            });
            form->About1->trigger();
        }
        QCOMPARE(shown, (QStringList{layoutText, layoutText}));
        for (const Seen& seen : openings) {
            QVERIFY(seen.window.isNull());
            QCOMPARE(seen.caption, QStringLiteral("Comments"));
            QCOMPARE(seen.client, QSize(298, 213));
            QCOMPARE(seen.owner, form.get());
            QVERIFY(seen.centred);
            QCOMPARE(seen.focused, QStringLiteral("RichEdit1"));
        }
        QVERIFY(AboutBox1.isNull());
    }

    // Tab leaves the text for "OK" without typing into it; Enter there presses "OK", and
    // Shift+Tab goes back into the text.
    void commentsTabMovesTheFocusToOk()
    {
        bool tabbed = false;
        QString textAfterTab;
        QString focusedAfterBacktab;
        int result = -1;
        test::WhenModalShown([&](QWidget* modal) {
            auto* box = qobject_cast<TAboutBox1*>(modal);
            QVERIFY(box);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box->RichEdit1));
            QTest::keyClick(box->RichEdit1, Qt::Key_Tab);
            tabbed = QApplication::focusWidget() == box->OKButton;
            textAfterTab = box->RichEdit1->toPlainText();
            QTest::keyClick(box->OKButton, Qt::Key_Backtab, Qt::ShiftModifier);
            focusedAfterBacktab = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            QTest::keyClick(box->RichEdit1, Qt::Key_Tab);
            // The connection is made before Return, since finished is emitted as the dialog
            // closes.
            connect(box, &QDialog::finished, [&result](int r) { result = r; });
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        form->About1->trigger();
        QVERIFY(tabbed);
        QVERIFY(!textAfterTab.contains(u'\t'));
        QCOMPARE(focusedAfterBacktab, QStringLiteral("RichEdit1"));
        QCOMPARE(result, 1);  // closed by "OK"
        // As with About, the global pointer is null once the window has closed.
        QVERIFY(AboutBox1.isNull());
    }
};

QTEST_MAIN(InfoWindowsTest)
#include "tst_info_windows.moc"
