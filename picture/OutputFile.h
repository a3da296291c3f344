// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace vortane {

struct OutputFile {
    QByteArray path;  // the name's bytes as the file system takes them (QFile::encodeName)
    QByteArray data;
};

// Why a file could not be written: it could not be created, or writing it stopped part of
// the way. `reason` is the system's explanation.
struct WriteFailure {
    enum class Kind { Create, Write, Abandoned };
    Kind kind = Kind::Create;
    QByteArray path;
    QString reason;
};

// What opening a FIFO that no process reads yet does: wait for a reader (as a shell's
// redirection does), or fail at once (a window must not hang in its save).
enum class FifoWithoutReader { Wait, Fail };

// The folder part of a file name: "." for a bare name, "/" for a name in the root.
QByteArray FolderOf(const QByteArray& path);

// Creates a new empty file of an unused name beside `target` (a name that is no symbolic
// link), to become `target` once complete, with the permissions any new file gets there (read
// and write for all, less the umask), and sets `name`. Returns its descriptor, or -1 with errno
// set (EEXIST when every name tried was taken).
//
// The name says whose it is: ".vortane-HOST-PID-RANDOM-TARGET", HOST 8 hex digits of this
// machine's name, PID this process, RANDOM 8 letters and TARGET the target's own name (cut and
// followed by a hash of it when the whole would be too long). A process killed outright
// (SIGKILL, a power cut) cannot remove its temporary file, so before making one this removes
// the temporary files of the same target in the folder that are provably left over: named for
// exactly this target, made on this machine by a process that no longer runs, regular files
// with no other link, owned by this user. Nothing else is touched: no other process's file,
// no link (a link is a name of its own, never followed), no folder, no name that merely looks
// alike. The folder is read once per process.
int CreateTemporaryFile(const QByteArray& target, QByteArray& name);

// The name CreateTemporaryFile gives a temporary file of `target` made by process `pid` with
// the random letters `letters`.
QByteArray TemporaryFileName(const QByteArray& target, long pid, const QByteArray& letters);

// Writes every file without ever destroying what a name stands for:
// - a new name, or an existing regular file (also through a symbolic link, which stays a link),
//   gets a temporary file beside it that replaces the file only once complete;
// - an existing regular file beside which no temporary file can be made (a folder that is not
//   writable, no free directory entry) is emptied and written in place, as long as the file
//   itself can be written;
// - an existing device, FIFO or other non-regular file is opened as it is and written in place
//   (so /dev/null, /dev/stdout and a FIFO behave as for any other program); a socket cannot
//   be opened and a directory is an error;
// - a regular file named through an open descriptor's link (/dev/stdout, /dev/fd/N or
//   /proc/self/fd/N after a shell's "> out" or ">> log") is appended to, never replaced.
// All files are opened first, then the temporary files are written, then the files written in
// place, and the temporary files replace their targets last: a file that cannot be created
// leaves every target as it was, and a write that fails leaves every regular target as it was.
// `abandon`, when given, is asked once the temporary files are written and before anything is
// written in place or replaced: when it says yes, the temporary files are removed, no target
// changes and the result is an Abandoned failure. It is also asked, every few milliseconds,
// while a FIFO waits for a reader (FifoWithoutReader::Wait) or a FIFO or device has no room
// for more: yes gives the wait up with an Abandoned failure (what was written in place stays).
// Returns the first failure, if any.
std::optional<WriteFailure> WriteOutputFiles(const QList<OutputFile>& files,
                                             FifoWithoutReader fifo = FifoWithoutReader::Wait,
                                             const std::function<bool()>& abandon = {});

// The same files written piece by piece while their content is still being produced, so that
// a poster never has to be held whole. The rules of WriteOutputFiles hold, with one
// difference in the order: every file is opened first (nothing is computed for a file that
// cannot be created); temporary files and files written in place then receive their pieces
// as they come, since a piece cannot be kept back without holding the whole file; at the
// commit the temporary files are synced, `abandon` is asked, and they replace their targets
// last. A regular target that gets a temporary file is therefore never touched before the
// commit, whatever fails on the way, and an uncommitted temporary file is removed when this
// object goes. `stop`, when given, is asked while a FIFO or device is waited on, as `abandon`
// is by WriteOutputFiles: yes makes the opening or the piece an Abandoned failure.
class StreamedOutputFiles {
public:
    explicit StreamedOutputFiles(const QList<QByteArray>& paths, FifoWithoutReader fifo = FifoWithoutReader::Wait,
                                 const std::function<bool()>& stop = {});
    ~StreamedOutputFiles();
    StreamedOutputFiles(const StreamedOutputFiles&) = delete;
    StreamedOutputFiles& operator=(const StreamedOutputFiles&) = delete;

    // The first failure so far (opening or writing); nothing more is written after one.
    const std::optional<WriteFailure>& Failure() const;
    // Appends to the file at `index` of the paths; false once anything has failed.
    bool Append(int index, const char* data, std::size_t size);
    // Completes every file as described above; the first failure, if any.
    std::optional<WriteFailure> Commit(const std::function<bool()>& abandon = {});

private:
    struct Files;
    std::unique_ptr<Files> files_;
};

}  // namespace vortane
