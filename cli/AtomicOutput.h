#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace vortane {

struct OutputFile {
    QString path;
    QByteArray data;
};

// Writes every file through a temporary file that replaces the target only once complete:
// all files are opened and written first and committed last, so a file that cannot be
// created leaves every target as it was. Returns an empty string, or the error message
// ("Cannot create file NAME", or the write error).
QString WriteAtomically(const QList<OutputFile>& files);

}  // namespace vortane
