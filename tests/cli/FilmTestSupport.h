// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "CliRun.h"

namespace vortane::test {

// Runs a program (not only vortane-render) with the "C" locale, optionally in a changed
// environment; the exit code, or -1 when it did not end normally.
inline CliResult RunProgram(const QString& program, const QStringList& arguments,
                            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcessEnvironment env = environment;
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return RunInEnvironment(program, arguments, env);
}

// A picture file's pixels as 8-bit red, green, blue, row by row (read by Qt, independently of
// the renderer's own PNG writer).
inline QByteArray RgbOf(const QString& file)
{
    const QImage image = QImage(file).convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    for (int y = 0; y < image.height(); ++y) {
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 3);
    }
    return bytes;
}

}  // namespace vortane::test
