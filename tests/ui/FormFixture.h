// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QTest>
#include <memory>

#include "Surface.h"
#include "Unit1.h"

namespace vortane::test {

// A main window as the program shows it: built from its layout, created, shown centred.
inline std::unique_ptr<TForm1> ShownForm()
{
    auto form = std::make_unique<TForm1>();
    form->ShowCentred();
    QApplication::processEvents();
    return form;
}

// Lets the event loop run until the window's draws have ended, as the one thread of the
// window would have ended them inside the handlers that started them. False when they have
// not ended within two minutes.
inline bool Settle(TForm1& form)
{
    QDeadlineTimer deadline(120'000);
    while (form.Drawing() && !deadline.hasExpired()) {
        QTest::qWait(2);
    }
    return !form.Drawing();
}

// The caption a control shows, whatever its kind.
inline QString CaptionOf(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        return box->title();
    }
    return QString();
}

inline const PaintedControl* PaintedNamed(const TForm1& form, const QString& name)
{
    for (const auto& control : form.ClientSurface->PaintedControls()) {
        if (control->Name() == name) {
            return control.get();
        }
    }
    return nullptr;
}

}  // namespace vortane::test
