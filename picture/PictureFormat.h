// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QString>
#include <optional>

namespace vortane {

// The file formats of a picture: both lossless, so that a file holds the render's exact pixels.
enum class PictureFormat { Png, Bmp };

// The name that stands for standard output in a picture option.
inline constexpr char kStandardOutputName[] = "-";
// The file standard output is written through (the rules of an existing device hold for it).
inline constexpr char kStandardOutputPath[] = "/dev/stdout";

// The format a file name's extension names: ".png" or ".bmp", in any case.
std::optional<PictureFormat> FormatOfName(const QString& name);

// The format a --format value names: "png" or "bmp".
std::optional<PictureFormat> FormatNamed(const QString& text);

// The supported formats for messages: "PNG (.png) or BMP (.bmp)".
QString SupportedFormatsText();

// What a picture option's name and --format decide.
struct FormatChoice {
    std::optional<PictureFormat> format;
    QString problem;  // set when there is no format
};

// The format of the picture file `name` given to `option` ("image", "julia-image", "join"):
// - a ".png" or ".bmp" name decides it (a --format that says otherwise is a contradiction);
// - otherwise --format (`given`) decides it;
// - otherwise an existing file that is not a regular file (a device such as /dev/null, a
//   FIFO) gets `deviceDefault`, the format such a name always had;
// - otherwise the name is refused, and so is "-" (standard output) without --format.
FormatChoice ChooseFormat(const QString& option, const QString& name, std::optional<PictureFormat> given,
                          PictureFormat deviceDefault);

}  // namespace vortane
