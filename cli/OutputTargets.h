#pragma once

#include <QByteArray>

namespace vortane {

// Whether two output names lead to one file: the same device and inode where both exist
// (whatever links or folders lead there), else the same folder (by its canonical path) and
// the same last name after following symbolic links, also dangling ones.
bool NameTheSameFile(const QByteArray& first, const QByteArray& second);

}  // namespace vortane
