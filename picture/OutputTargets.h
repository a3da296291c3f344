// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QByteArray>

namespace vortane {

// Whether two output names lead to one file: the same device and inode where both exist
// (whatever links or folders lead there), else the same folder (by its canonical path) and
// the same last name after following symbolic links, also dangling ones.
bool NameTheSameFile(const QByteArray& first, const QByteArray& second);

// The name a chain of symbolic links ends in, existing or not (the name itself when it is no
// link), so that a file put in place by renaming lands on the link's target.
QByteArray LinkTarget(const QByteArray& path);

// A folder's canonical name (realpath), or the name as given when it cannot be resolved.
QByteArray CanonicalFolder(const QByteArray& folder);

}  // namespace vortane
