#include "AtomicOutput.h"

#include <QSaveFile>
#include <memory>
#include <vector>

namespace vortane {

std::optional<WriteFailure> WriteAtomically(const QList<OutputFile>& files, const std::function<bool()>& abandon)
{
    using Kind = WriteFailure::Kind;
    std::vector<std::unique_ptr<QSaveFile>> pending;
    for (const auto& file : files) {
        auto saveFile = std::make_unique<QSaveFile>(file.path);
        // No direct-write fallback: where no temporary file can be made beside the target,
        // writing fails instead of overwriting the earlier file in place.
        saveFile->setDirectWriteFallback(false);
        if (!saveFile->open(QIODevice::WriteOnly)) {
            return WriteFailure{Kind::Create, file.path, saveFile->errorString()};
        }
        if (saveFile->write(file.data) != file.data.size()) {
            return WriteFailure{Kind::Write, file.path, saveFile->errorString()};
        }
        pending.push_back(std::move(saveFile));
    }
    // Unreached save files are discarded by their destructors, leaving the targets untouched.
    if (abandon && abandon()) {
        return WriteFailure{Kind::Abandoned, {}, QStringLiteral("abandoned before the commit")};
    }
    for (auto& saveFile : pending) {
        if (!saveFile->commit()) {
            return WriteFailure{Kind::Write, saveFile->fileName(), saveFile->errorString()};
        }
    }
    return std::nullopt;
}

}  // namespace vortane
