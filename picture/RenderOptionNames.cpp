// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "RenderOptionNames.h"

#include <QString>
#include <QStringList>

namespace vortane {

namespace {

constexpr RenderOptionName kRenderOptions[] = {
    {"help", "h", false},       {"version", nullptr, false},   {"plane", nullptr, true},
    {"degree", nullptr, true},  {"centre", nullptr, true},     {"half", nullptr, true},
    {"half-y", nullptr, true},  {"size", nullptr, true},       {"param", nullptr, true},
    {"limit", nullptr, true},   {"colors", nullptr, true},     {"channels", nullptr, true},
    {"colouring", nullptr, true}, {"image", nullptr, true},    {"julia-image", nullptr, true},
    {"format", nullptr, true},  {"counts", nullptr, true},     {"readouts", nullptr, false},
    {"progress", nullptr, false}, {"quiet", nullptr, false},   {"engine", nullptr, true},
    {"arithmetic", nullptr, true},
    {"rows", nullptr, true},    {"shard", nullptr, true},      {"join", nullptr, true},
    {"square", nullptr, false}, {"view-from", nullptr, true},  {"frames", nullptr, true},
    {"zoom-from", nullptr, true}, {"video", nullptr, true},    {"fps", nullptr, true},
    {"manifest", nullptr, true}, {"resume", nullptr, false},   {"supersample", nullptr, true},
};

}  // namespace

std::span<const RenderOptionName> RenderOptionNames()
{
    return kRenderOptions;
}

QList<QCommandLineOption> RenderOptionsByName()
{
    QList<QCommandLineOption> options;
    for (const RenderOptionName& option : kRenderOptions) {
        QStringList names;
        if (option.shortName != nullptr) {
            names << QString::fromLatin1(option.shortName);
        }
        names << QString::fromLatin1(option.name);
        options << (option.takesValue ? QCommandLineOption(names, QString(), QStringLiteral("value"))
                                      : QCommandLineOption(names));
    }
    return options;
}

PictureWordTexts PictureTextsOf(const QCommandLineParser& parser)
{
    const auto text = [&](const char* name) -> std::optional<std::string> {
        const QString option = QString::fromLatin1(name);
        if (!parser.isSet(option)) {
            return std::nullopt;
        }
        return parser.value(option).toStdString();
    };
    PictureWordTexts texts;
    texts.plane = text("plane");
    texts.degree = text("degree");
    texts.centre = text("centre");
    texts.half = text("half");
    texts.halfY = text("half-y");
    texts.size = text("size");
    texts.param = text("param");
    texts.limit = text("limit");
    texts.colors = text("colors");
    texts.channels = text("channels");
    texts.colouring = text("colouring");
    texts.arithmetic = text("arithmetic");
    texts.square = parser.isSet(QStringLiteral("square"));
    return texts;
}

}  // namespace vortane
