// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "OutputTargets.h"

#include <climits>
#include <cstdlib>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "OutputFile.h"

namespace vortane {

namespace {

// As many links as the kernel follows in one lookup.
constexpr int kMaxLinks = 40;

QByteArray LastName(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The name a chain of symbolic links ends in, existing or not.
QByteArray FollowLinks(QByteArray path)
{
    for (int links = 0; links < kMaxLinks; ++links) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) {
            break;
        }
        const QByteArray link(target, length);
        path = link.startsWith('/') ? link : FolderOf(path) + '/' + link;
    }
    return path;
}

// The name of a file that does not exist yet, made canonical through its folder.
QByteArray CanonicalNewName(const QByteArray& path)
{
    const QByteArray followed = FollowLinks(path);
    return CanonicalFolder(FolderOf(followed)) + '/' + LastName(followed);
}

}  // namespace

QByteArray CanonicalFolder(const QByteArray& folder)
{
    const std::unique_ptr<char, decltype(&std::free)> canonical(::realpath(folder.constData(), nullptr), &std::free);
    return canonical ? QByteArray(canonical.get()) : folder;
}

bool NameTheSameFile(const QByteArray& first, const QByteArray& second)
{
    struct stat a {};
    struct stat b {};
    const bool firstExists = ::stat(first.constData(), &a) == 0;
    const bool secondExists = ::stat(second.constData(), &b) == 0;
    if (firstExists && secondExists) {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    }
    if (firstExists != secondExists) {
        return false;
    }
    return CanonicalNewName(first) == CanonicalNewName(second);
}

QByteArray LinkTarget(const QByteArray& path)
{
    return FollowLinks(path);
}

}  // namespace vortane
