// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "RenderOptionNames.h"

#include <QString>
#include <QStringList>

namespace vortane {

namespace {

// Every option of the render command line: long name, short name (only help has one, "h"), and
// whether it takes a value.
constexpr RenderOptionName kRenderOptions[] = {
    {"help", "h", false},       {"version", nullptr, false},   {"plane", nullptr, true},
    {"degree", nullptr, true},  {"centre", nullptr, true},     {"half", nullptr, true},
    {"half-y", nullptr, true},  {"size", nullptr, true},       {"param", nullptr, true},
    {"limit", nullptr, true},   {"colors", nullptr, true},     {"channels", nullptr, true},
    {"colouring", nullptr, true}, {"gradient", nullptr, true},  {"density", nullptr, true},
    {"density-scale", nullptr, true}, {"gradient-offset", nullptr, true}, {"interior", nullptr, true},
    {"shade", nullptr, true},   {"image", nullptr, true},    {"julia-image", nullptr, true},
    {"format", nullptr, true},  {"counts", nullptr, true},     {"dump-values", nullptr, true},     {"readouts", nullptr, false},
    {"progress", nullptr, false}, {"quiet", nullptr, false},   {"engine", nullptr, true},
    {"arithmetic", nullptr, true},
    {"rows", nullptr, true},    {"shard", nullptr, true},      {"join", nullptr, true},
    {"square", nullptr, false}, {"view-from", nullptr, true},  {"frames", nullptr, true},
    {"zoom-from", nullptr, true}, {"video", nullptr, true},    {"fps", nullptr, true},
    {"manifest", nullptr, true}, {"resume", nullptr, false},   {"supersample", nullptr, true},
    {"keys", nullptr, true},    {"ease", nullptr, false},      {"blend", nullptr, true},
    {"colour-step", nullptr, true}, {"limit-to", nullptr, true}, {"crf", nullptr, true},
    {"dpi", nullptr, true},
};

}  // namespace

std::span<const RenderOptionName> RenderOptionNames()
{
    // The table has static storage, so the span stays valid for the program's run.
    return kRenderOptions;
}

QList<QCommandLineOption> RenderOptionsByName()
{
    QList<QCommandLineOption> options;
    for (const RenderOptionName& option : kRenderOptions) {
        QStringList names;
        // The short name, where there is one, comes first among the option's names.
        if (option.shortName != nullptr) {
            names << QString::fromLatin1(option.shortName);
        }
        names << QString::fromLatin1(option.name);
        // Value options get an empty description and the value name "value"; the others are plain
        // flags.
        options << (option.takesValue ? QCommandLineOption(names, QString(), QStringLiteral("value"))
                                      : QCommandLineOption(names));
    }
    return options;
}

PictureWordTexts PictureTextsOf(const QCommandLineParser& parser)
{
    PictureWordTexts texts;
    // Only options given on the command line overwrite their text, written through the pointer
    // PictureWordText returns for the name; the rest keep PictureWordTexts' defaults.
    for (const char* name : kPictureValueOptions) {
        const QString option = QString::fromLatin1(name);
        if (parser.isSet(option)) {
            *PictureWordText(texts, name) = parser.value(option).toStdString();
        }
    }
    // square is a flag with no value, so it is read apart from the value options.
    texts.square = parser.isSet(QStringLiteral("square"));
    return texts;
}

}  // namespace vortane
