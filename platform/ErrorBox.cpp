// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ErrorBox.h"

#include "PlatformError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <exception>

namespace vortane {

namespace {

// The character after which a message gets its closing full stop.
constexpr QChar kFullStop = u'.';

}  // namespace

QString ApplicationTitle(const QString& programFilePath)
{
    QString name = QFileInfo(programFilePath).fileName();
    const qsizetype dot = name.indexOf(kFullStop);
    if (dot >= 0) {
        name.truncate(dot);
    }
    if (name.isEmpty()) {
        return name;
    }
    // The first letter stays as the file name has it.
    return name.left(1) + name.mid(1).toLower();
}

QString WithFullStop(const QString& message)
{
    if (!message.isEmpty() && message.back() > kFullStop) {
        return message + kFullStop;
    }
    return message;
}

void ShowApplicationError(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(QCoreApplication::applicationFilePath()),
                    WithFullStop(message), QMessageBox::Ok, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

void RunReportingErrors(QWidget* parent, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const PlatformError& error) {
        ShowApplicationError(parent, error.Message());
    } catch (const std::exception& error) {
        ShowApplicationError(parent, QString::fromUtf8(error.what()));
    }
}

}  // namespace vortane
