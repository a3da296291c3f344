#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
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
