// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ShellWords.h"

namespace vortane {

std::optional<QStringList> SplitShellWords(const QString& line)
{
    QStringList words;
    QString word;
    // inWord is kept apart from word so that a quoted empty text such as '' still gives one empty
    // word, while blanks alone give none.
    bool inWord = false;
    enum class Quote { None, Single, Double } quote = Quote::None;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        switch (quote) {
        // Inside single quotes a backslash is ordinary: 'a\b' gives a\b.
        case Quote::Single:
            if (c == QLatin1Char('\'')) {
                quote = Quote::None;
            } else {
                word += c;
            }
            break;
        case Quote::Double:
            if (c == QLatin1Char('"')) {
                quote = Quote::None;
            } else if (c == QLatin1Char('\\') && i + 1 < line.size() &&
                       QStringLiteral("$`\"\\\n").contains(line[i + 1])) {
                // Only before those five characters does the backslash drop. "a\b" keeps both
                // characters, while "a\"b" gives a"b.
                word += line[++i];
            } else {
                word += c;
            }
            break;
        case Quote::None:
            // Unquoted blanks close the current word, so a run of blanks between words adds no
            // empty words.
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
                if (inWord) {
                    words << word;
                    word.clear();
                    inWord = false;
                }
            } else if (c == QLatin1Char('\'')) {
                quote = Quote::Single;
                inWord = true;
            } else if (c == QLatin1Char('"')) {
                quote = Quote::Double;
                inWord = true;
            } else if (c == QLatin1Char('\\')) {
                if (i + 1 >= line.size()) {
                    return std::nullopt;
                }
                // The escaped character is taken as it is. A backslash before a newline keeps the
                // newline in the word rather than joining lines.
                word += line[++i];
                inWord = true;
            } else {
                word += c;
                inWord = true;
            }
            break;
        }
    }
    if (quote != Quote::None) {
        return std::nullopt;
    }
    // The last word has no blank after it to close it.
    if (inWord) {
        words << word;
    }
    return words;
}

}  // namespace vortane
