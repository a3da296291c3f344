#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace vortane {

struct OutputFile {
    QString path;
    QByteArray data;
};

// Why a file could not be written: it could not be created, or writing it stopped part of
// the way. `reason` is the system's explanation.
struct WriteFailure {
    enum class Kind { Create, Write };
    Kind kind = Kind::Create;
    QString path;
    QString reason;
};

// Writes every file through a temporary file that replaces the target only once complete:
// all files are opened and written first and committed last, so a file that cannot be
// created or written leaves every target as it was. Returns the first failure, if any.
std::optional<WriteFailure> WriteAtomically(const QList<OutputFile>& files);

}  // namespace vortane
