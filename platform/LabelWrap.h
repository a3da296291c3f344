// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QFontMetrics>
#include <QStringList>

namespace vortane {

// Breaks a label's caption into lines of at most `width` pixels at blanks. Blanks that end
// up at the end of a line are dropped with the break, except that a run of blanks wider
// than the label stands on a line of its own (that is how the iteration-limit scales put
// their numbers two lines apart). A single word wider than the label keeps a line of its own.
// A line ending in a word may reach `slack` pixels past the width.
QStringList WrapCaption(const QString& caption, int width, const QFontMetrics& metrics, int slack = 0);

}  // namespace vortane
