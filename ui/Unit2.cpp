// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "Unit2.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "BevelPanel.h"
#include "MakerNotice.h"
#include "WindowFonts.h"

namespace vortane {

QPointer<TAboutBox> AboutBox;

namespace {

constexpr const char* kPictureResource = ":/vortane/about.png";
constexpr QRect kIconGeometry{8, 8, 65, 57};
constexpr QPoint kProductNameAt{152, 24};
constexpr QPoint kNoticeAt{91, 96};
constexpr QPoint kVersionAt{192, 64};
// The licence notice: word-wrapped over the width of the panel's inside, in the space below
// the maker's notice.
constexpr QRect kLicenceGeometry{8, 114, 265, 42};
constexpr int kLicenceFontHeight = 10;
constexpr int kProductNameHeight = 13;
constexpr int kWindowFontHeight = 11;

// A label that sizes itself to its text from its top left corner.
QLabel* AutoSizedLabel(const QString& name, const QString& text, const QPoint& at, QWidget* parent,
                       const QFont& font = SansFont(kWindowFontHeight))
{
    auto* label = new QLabel(text, parent);  // owned by the panel
    label->setObjectName(name);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->move(at);
    label->adjustSize();
    return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* owner) : InfoWindow(QStringLiteral("About Vortane"), owner)
{
    setObjectName(QStringLiteral("AboutBox"));

    ProgramIcon = new QLabel(Panel1);  // owned by the panel
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(kIconGeometry);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(QPixmap(QString::fromLatin1(kPictureResource)));

    ProductName = AutoSizedLabel(QStringLiteral("ProductName"), QStringLiteral("Vortane"), kProductNameAt, Panel1,
                                 SansFont(kProductNameHeight, true));
    OKButton = CreateOkButton();
    const QString notice = QString::fromUtf8(kMakerNoticeSign) + QLatin1Char(' ') + QString::fromUtf8(kMakerNoticeRest);
    Label1 = AutoSizedLabel(QStringLiteral("Label1"), notice, kNoticeAt, Panel1);
    Label2 = AutoSizedLabel(QStringLiteral("Label2"), QStringLiteral("Version 5.0"), kVersionAt, Panel1);
    LicenceNotice = new QLabel(QString::fromUtf8(kLicenceNotice), Panel1);  // owned by the panel
    LicenceNotice->setObjectName(QStringLiteral("LicenceNotice"));
    LicenceNotice->setFont(SansFont(kLicenceFontHeight));
    LicenceNotice->setTextFormat(Qt::PlainText);
    LicenceNotice->setWordWrap(true);
    LicenceNotice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LicenceNotice->setGeometry(kLicenceGeometry);
}

}  // namespace vortane
