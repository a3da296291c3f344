// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ExploreColourLine.h"

#include <QStringList>
#include <algorithm>

#include "ShellWords.h"

namespace vortane {

namespace {

// ColourChoiceWords's words as separate arguments: each " --option value", the value
// everything up to the next " --" (a gradient file's name may hold blanks).
std::vector<std::string> ChoiceArguments(const ColourChoice& choice)
{
    const std::string text = ColourChoiceWords(ShownColourChoice(choice));
    std::vector<std::string> words;
    std::size_t at = text.find(" --");
    while (at != std::string::npos) {
        const std::size_t next = text.find(" --", at + 3);
        const std::string part = text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        const std::size_t blank = part.find(' ');
        words.push_back(part.substr(0, blank));
        if (blank != std::string::npos) {
            words.push_back(part.substr(blank + 1));
        }
        at = next;
    }
    return words;
}

}  // namespace

ColourChoice ShownColourChoice(const ColourChoice& choice)
{
    ColourChoice shown;
    shown.kind = choice.kind;
    if (choice.kind == ColouringKind::Palette || choice.kind == ColouringKind::Log) {
        return shown;
    }
    shown = choice;
    if (choice.kind == ColouringKind::Distance) {
        shown.scale = DensityScale::Linear;
        shown.shade = 0;
    }
    return shown;
}

std::string ShellQuoted(std::string_view word)
{
    bool plain = !word.empty();
    for (const char ch : word) {
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                        std::string_view("-_./,:=+@%").find(ch) != std::string_view::npos;
        plain = plain && ok;
    }
    if (plain) {
        return std::string(word);
    }
    std::string quoted = "'";
    for (const char ch : word) {
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    }
    return quoted + "'";
}

std::string ColourWordsLine(const ColourChoice& choice)
{
    std::string line;
    for (const std::string& word : ChoiceArguments(choice)) {
        line += ' ' + ShellQuoted(word);
    }
    return line;
}

std::string ColouredCommandLine(const ExplorePlace& place, int width, int height, std::string_view imageName,
                                const ColourChoice& choice)
{
    return PlaceCommandLine(place, width, height, imageName, ExploreColouring::Palette) + ColourWordsLine(choice);
}

std::vector<std::string> ColouredArguments(const ExplorePlace& place, int width, int height, const ColourChoice& choice)
{
    std::vector<std::string> arguments = PlaceArguments(place, width, height, ExploreColouring::Palette);
    for (std::string& word : ChoiceArguments(choice)) {
        arguments.push_back(std::move(word));
    }
    return arguments;
}

TakenColourWords TakeColourWords(const QString& text)
{
    TakenColourWords taken;
    const QStringList lines = text.split(QLatin1Char('\n'));
    QString last;
    for (auto line = lines.crbegin(); line != lines.crend() && last.isEmpty(); ++line) {
        last = line->trimmed();
    }
    const auto words = SplitShellWords(last);
    if (!words) {
        taken.line = text;  // the place's reader says what is wrong with it
        return taken;
    }
    QStringList rest;
    QStringList seen;
    for (qsizetype i = 0; i < words->size(); ++i) {
        const QString& word = words->at(i);
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        const QString name = word.startsWith(QLatin1String("--")) ? word.mid(2, equals < 0 ? -1 : equals - 2) : QString();
        if (name.isEmpty() || !IsColourOption(name.toStdString())) {
            rest << QString::fromStdString(ShellQuoted(word.toStdString()));
            continue;
        }
        if (seen.contains(name)) {
            taken.problem = QStringLiteral("--%1: given more than once").arg(name);
            return taken;
        }
        seen << name;
        QString value;
        if (equals >= 0) {
            value = word.mid(equals + 1);
        } else if (i + 1 < words->size()) {
            value = words->at(++i);
        } else {
            taken.problem = QStringLiteral("Missing value after '--%1'.").arg(name);
            return taken;
        }
        if (const auto problem = SetColourOption(taken.choice, name.toStdString(), value.toStdString())) {
            taken.problem = QString::fromStdString(*problem);
            return taken;
        }
    }
    taken.line = rest.join(QLatin1Char(' '));
    return taken;
}

PastedColouredPlace ColouredPlaceFromCommandLine(const QString& text, int width, int height)
{
    PastedColouredPlace result;
    const TakenColourWords taken = TakeColourWords(text);
    if (!taken.problem.isEmpty()) {
        result.pasted.problem = taken.problem;
        return result;
    }
    result.pasted = PlaceFromCommandLine(taken.line, width, height);
    result.choice = taken.choice;
    return result;
}

}  // namespace vortane
