// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PictureFormat.h"

#include <sys/stat.h>

#include "ArgumentText.h"

namespace vortane {

namespace {

// Upper-case name of a format for messages; any value other than Png gives "BMP".
QString FormatText(PictureFormat format)
{
    return format == PictureFormat::Png ? QStringLiteral("PNG") : QStringLiteral("BMP");
}

// Whether the name leads to an existing file that is not a regular file or a folder.
bool IsExistingDevice(const QString& name)
{
    // stat follows symbolic links, so a link to a device counts as one; a name that does not exist
    // or cannot be examined gives false, as does a regular file or a folder.
    struct stat entry {};
    return ::stat(EncodeArgument(name).constData(), &entry) == 0 && !S_ISREG(entry.st_mode) &&
           !S_ISDIR(entry.st_mode);
}

}  // namespace

std::optional<PictureFormat> FormatOfName(const QString& name)
{
    // Only the end of the name counts, in any case: "Out.PNG" gives Png, and "a.png.bmp" gives
    // Bmp.
    if (name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        return PictureFormat::Png;
    }
    if (name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) {
        return PictureFormat::Bmp;
    }
    return std::nullopt;
}

std::optional<PictureFormat> FormatNamed(const QString& text)
{
    // Exact and case-sensitive, unlike FormatOfName: "PNG" gives no format.
    if (text == QLatin1String("png")) {
        return PictureFormat::Png;
    }
    if (text == QLatin1String("bmp")) {
        return PictureFormat::Bmp;
    }
    return std::nullopt;
}

QString SupportedFormatsText()
{
    return QStringLiteral("PNG (.png) or BMP (.bmp)");
}

FormatChoice ChooseFormat(const QString& option, const QString& name, std::optional<PictureFormat> given,
                          PictureFormat deviceDefault)
{
    const QString& shown = name;  // escaped where the message is printed
    // "-" is tested first: it has no extension, and the device rule is never reached for it, so
    // only --format can decide.
    if (name == QLatin1String(kStandardOutputName)) {
        if (given) {
            return {given, {}};
        }
        return {std::nullopt, QStringLiteral("--%1: '-' writes to standard output; say in which format with "
                                             "--format png or --format bmp")
                                  .arg(option)};
    }
    // Example: "a.png" with --format bmp is refused; with --format png or none it gives Png.
    if (const auto named = FormatOfName(name)) {
        if (given && *given != *named) {
            return {std::nullopt, QStringLiteral("--%1: the name '%2' says %3 but --format says %4")
                                      .arg(option, shown, FormatText(*named), FormatText(*given))};
        }
        return {named, {}};
    }
    // A name with another or no extension takes --format even if no such file exists yet, e.g.
    // "out.img" with --format bmp gives Bmp.
    if (given) {
        return {given, {}};
    }
    // Reached only with neither a known extension nor --format.
    if (IsExistingDevice(name)) {
        return {deviceDefault, {}};
    }
    return {std::nullopt, QStringLiteral("--%1: cannot tell the format of '%2': the supported formats are %3; "
                                         "name the file so, or give --format png or --format bmp")
                              .arg(option, shown, SupportedFormatsText())};
}

}  // namespace vortane
