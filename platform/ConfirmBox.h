// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

class QString;
class QWidget;

namespace vortane {

// The modal confirmation box: caption "Confirm", the question icon, the text, and the
// buttons "&Yes" (default, Enter) and "&No" (Esc), centred on the screen. True exactly when
// "&Yes" was chosen; closing the box any other way answers no.
bool AskConfirmation(QWidget* owner, const QString& text);

}  // namespace vortane
