// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "LabelWrap.h"

namespace vortane {

namespace {

// The caption as alternating runs of blanks and runs of other characters.
QStringList Tokens(const QString& caption)
{
    QStringList tokens;
    QString current;
    bool currentIsBlank = false;
    for (const QChar ch : caption) {
        const bool blank = ch == QLatin1Char(' ');
        if (!current.isEmpty() && blank != currentIsBlank) {
            tokens << current;
            current.clear();
        }
        currentIsBlank = blank;
        current += ch;
    }
    if (!current.isEmpty()) {
        tokens << current;
    }
    return tokens;
}

bool IsBlankRun(const QString& token)
{
    return token.startsWith(QLatin1Char(' '));
}

}  // namespace

QStringList WrapCaption(const QString& caption, int width, const QFontMetrics& metrics, int slack)
{
    QStringList lines;
    QString line;
    bool lineStarted = false;
    const auto breakLine = [&] {
        if (lineStarted) {
            lines << line;
        }
        line.clear();
        lineStarted = false;
    };

    for (const QString& token : Tokens(caption)) {
        const int extent = metrics.horizontalAdvance(line + token);
        if (IsBlankRun(token)) {
            const bool fits = extent <= width;
            if (metrics.horizontalAdvance(token) > width) {
                breakLine();
                lines << token;
            } else if (fits) {
                line += token;
                lineStarted = true;
            } else {
                breakLine();
            }
            continue;
        }
        if (extent > width + slack && lineStarted) {
            breakLine();
        }
        line += token;
        lineStarted = true;
    }
    breakLine();
    return lines;
}

}  // namespace vortane
