// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "InfoWindow.h"

#include <QPushButton>

#include "BevelPanel.h"
#include "ScreenPlacement.h"
#include "WindowFonts.h"

namespace vortane {

namespace {

constexpr QRect kPanelGeometry{8, 8, 281, 161};
constexpr QRect kOkGeometry{111, 180, 75, 25};
constexpr int kWindowFontHeight = 11;
constexpr int kOkResult = 1;

}  // namespace

InfoWindow::InfoWindow(const QString& caption, QWidget* owner) : QDialog(owner)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    setFont(SansFont(kWindowFontHeight));
    setModal(true);

    Panel1 = new BevelPanel(BevelStyle::Lowered, BevelStyle::Raised, this);  // owned by the window
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(kPanelGeometry);
}

QPushButton* InfoWindow::CreateOkButton()
{
    auto* ok = new QPushButton(QStringLiteral("OK"), this);  // owned by the window
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(kOkGeometry);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(kOkResult); });
    return ok;
}

void InfoWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(this);
}

}  // namespace vortane
