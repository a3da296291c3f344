#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace vortane {

struct OutputFile {
    QString path;
    QByteArray data;
};

// Why a file could not be written: it could not be created, or writing it stopped part of
// the way. `reason` is the system's explanation.
struct WriteFailure {
    enum class Kind { Create, Write, Abandoned };
    Kind kind = Kind::Create;
    QString path;
    QString reason;
};

// Writes every file through a temporary file that replaces the target only once complete:
// all files are opened and written first and committed last, so a file that cannot be
// created or written leaves every target as it was. Returns the first failure, if any.
// `abandon`, when given, is asked once everything is written and before the first commit:
// when it says yes, the temporary files are removed, no target changes and the result is an
// Abandoned failure.
std::optional<WriteFailure> WriteAtomically(const QList<OutputFile>& files,
                                            const std::function<bool()>& abandon = {});

}  // namespace vortane
