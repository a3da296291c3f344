#include "AtomicOutput.h"

#include <QSaveFile>
#include <memory>
#include <vector>

namespace vortane {

QString WriteAtomically(const QList<OutputFile>& files)
{
    std::vector<std::unique_ptr<QSaveFile>> pending;
    for (const auto& file : files) {
        auto saveFile = std::make_unique<QSaveFile>(file.path);
        if (!saveFile->open(QIODevice::WriteOnly)) {
            return QStringLiteral("Cannot create file %1 (%2)").arg(file.path, saveFile->errorString());
        }
        if (saveFile->write(file.data) != file.data.size()) {
            return QStringLiteral("Cannot write file %1 (%2)").arg(file.path, saveFile->errorString());
        }
        pending.push_back(std::move(saveFile));
    }
    // Unreached save files are discarded by their destructors, leaving the targets untouched.
    for (auto& saveFile : pending) {
        if (!saveFile->commit()) {
            return QStringLiteral("Cannot write file %1 (%2)").arg(saveFile->fileName(), saveFile->errorString());
        }
    }
    return {};
}

}  // namespace vortane
