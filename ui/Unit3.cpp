// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "Unit3.h"

#include <QPushButton>
#include <QTextEdit>

#include "BevelPanel.h"
#include "WindowFonts.h"

namespace vortane {

QPointer<TAboutBox1> AboutBox1;

const char* const kCommentsText =
    "  Программа рассчитана на работу \n"
    "  с подробными инструкциями,\n"
    "  содержащимися в нашей книге\n"
    "  (см. Приложение. Описание файлов\n"
    "  на компакт-диске, 2).\n";

namespace {

constexpr QRect kTextGeometry{8, 8, 260, 137};
constexpr int kTextFontHeight = 13;
const QColor kNavy{0, 0, 128};

}  // namespace

TAboutBox1::TAboutBox1(QWidget* owner) : InfoWindow(QStringLiteral("Comments"), owner)
{
    setObjectName(QStringLiteral("AboutBox1"));
    OKButton = CreateOkButton();

    RichEdit1 = new QTextEdit(Panel1);  // owned by the panel
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setGeometry(kTextGeometry);
    RichEdit1->setFont(SansFont(kTextFontHeight));
    RichEdit1->setAcceptRichText(false);
    RichEdit1->setReadOnly(false);
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = RichEdit1->palette();
    palette.setColor(QPalette::Text, kNavy);
    RichEdit1->setPalette(palette);
    RichEdit1->setPlainText(QString::fromUtf8(kCommentsText));
    // Enter adds a line, but Tab moves the focus on to "OK" rather than typing a tab.
    RichEdit1->setTabChangesFocus(true);

    // The text comes first in the Tab-key order and has the focus on opening.
    setTabOrder(RichEdit1, OKButton);
    RichEdit1->setFocus();
}

}  // namespace vortane
