// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace vortane::test {

// Holds one run's exit code and its captured standard output and error; a run that timed out or
// crashed keeps exitCode at -1 and both streams empty, because RunInEnvironment returns it before
// reading them.
struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Each run may take up to 60000 ms, that is 60 seconds; a slower run is reported like one that did
// not end normally.
constexpr int kProcessTimeoutMs = 60000;

// Runs a program in the given environment; the exit code, or -1 when it did not end normally.
inline CliResult RunInEnvironment(const QString& program, const QStringList& arguments,
                                  const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    CliResult result;
    if (!process.waitForFinished(kProcessTimeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        return result;
    }
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// Runs the real vortane-render with the given arguments and locale (LC_ALL).
inline CliResult RunCli(const QStringList& arguments, const QString& locale = QStringLiteral("C"))
{
    // The child inherits this process's environment, with LC_ALL and LANG both set to the given
    // locale so locale-dependent output follows it, and with DISPLAY removed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.insert(QStringLiteral("LANG"), locale);
    environment.remove(QStringLiteral("DISPLAY"));
    return RunInEnvironment(QStringLiteral(VORTANE_RENDER_EXE), arguments, environment);
}

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, with no error reported.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(data);
    }
}

inline QStringList Entries(const QString& dir)
{
    // Hidden entries are listed too; . and .. are not.
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

}  // namespace vortane::test
