// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "OutputFile.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vortane {

namespace {

using Kind = WriteFailure::Kind;

// As many links as the kernel follows in one lookup (ELOOP beyond).
constexpr int kMaxLinks = 40;

QString Reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file descriptor that is closed when it goes out of scope.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }

    // Closes now and reports the error close() gives (a delayed write error on some file systems).
    int Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_ = -1;
};

// SIGPIPE held back while writing, so that a pipe or FIFO whose reader has gone makes write()
// fail with EPIPE, reported like any other failed write, instead of ending the process. A
// SIGPIPE raised meanwhile is taken off again before the old signal mask returns.
class SigpipeHeldBack {
public:
    SigpipeHeldBack()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        alreadyPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &saved_);
    }
    ~SigpipeHeldBack()
    {
        sigset_t pending;
        sigpending(&pending);
        if (!alreadyPending_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec noWait{};
            while (sigtimedwait(&pipe_, nullptr, &noWait) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
    }
    SigpipeHeldBack(const SigpipeHeldBack&) = delete;
    SigpipeHeldBack& operator=(const SigpipeHeldBack&) = delete;

private:
    sigset_t pipe_;
    sigset_t saved_;
    bool alreadyPending_ = false;
};

// How often a wait on a FIFO or device asks whether to give up: a reader that comes, or room
// in a pipe, is noticed at once; a reason to stop within this many milliseconds.
constexpr int kWaitSliceMs = 20;

// The error a wait that was given up reports; the callers turn it into an Abandoned failure.
constexpr int kGivenUp = ECANCELED;

// Writes all of `size` bytes at `at`, resuming after partial writes and interruptions; 0 or
// the error. A descriptor without blocking (a FIFO or device opened to be interruptible) that
// has no room is waited on in slices, asking `stop` after each: yes gives up with kGivenUp.
int WriteAll(int fd, const char* at, std::size_t left, const std::function<bool()>& stop = {})
{
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                if (stop && stop()) {
                    return kGivenUp;
                }
                pollfd room{fd, POLLOUT, 0};
                ::poll(&room, 1, kWaitSliceMs);
                continue;
            }
            return errno;
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

int WriteAll(int fd, const QByteArray& data, const std::function<bool()>& stop = {})
{
    return WriteAll(fd, data.constData(), static_cast<std::size_t>(data.size()), stop);
}

// The name that a chain of symbolic links ends in, existing or not, so that the replacement
// lands on the link's target and the link stays a link. A link whose target cannot be read
// stops the chain; the kernel then reports the problem when the name is used.
QByteArray FollowLinks(QByteArray path, int maxLinks = kMaxLinks)
{
    for (int links = 0; links < maxLinks; ++links) {
        struct stat entry {};
        if (::lstat(path.constData(), &entry) != 0 || !S_ISLNK(entry.st_mode)) {
            break;
        }
        QByteArray target(static_cast<qsizetype>(entry.st_size > 0 ? entry.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = ::readlink(path.constData(), target.data(), static_cast<std::size_t>(target.size()));
        if (length <= 0 || length >= target.size()) {
            break;
        }
        target.truncate(length);
        path = target.startsWith('/') ? target : FolderOf(path) + '/' + target;
    }
    return path;
}

// Whether the name, or a link on its way, is an open file descriptor's link in /proc
// ("/proc/self/fd/1", which /dev/stdout and /dev/fd/1 lead to). Such a name stands for a file
// another program opened for us (a shell's "> out" or ">> log"): replacing that file by name
// would lose what the descriptor is writing to, or what the log already holds.
bool ThroughDescriptorLink(QByteArray path)
{
    for (int links = 0; links <= kMaxLinks; ++links) {
        const QList<QByteArray> parts = path.split('/');
        if (parts.size() == 5 && parts[0].isEmpty() && parts[1] == "proc" && parts[3] == "fd") {
            return true;
        }
        const QByteArray next = FollowLinks(path, 1);
        if (next == path) {
            return false;
        }
        path = next;
    }
    return false;
}

// One output on its way: either a temporary file that replaces the target at the end, or the
// target itself, opened to be written in place.
struct Pending {
    const OutputFile* file = nullptr;
    Descriptor fd;
    QByteArray temporary;  // empty: written in place
    QByteArray target;     // the name the temporary file replaces
    bool regularInPlace = false;  // a regular file written in place: cut to the new length

    Pending() = default;
    Pending(Pending&&) = default;
    Pending& operator=(Pending&&) = default;
    ~Pending()
    {
        if (!temporary.isEmpty()) {
            ::unlink(temporary.constData());
        }
    }
};

using Opened = std::variant<Pending, WriteFailure>;

WriteFailure Failure(Kind kind, const OutputFile& file, int error)
{
    if (error == kGivenUp) {
        return WriteFailure{Kind::Abandoned, file.path, QStringLiteral("abandoned while waiting for the file")};
    }
    return WriteFailure{kind, file.path, Reason(error)};
}

// Opens an existing regular file to be written in place. Without O_CREAT so that a name
// removed meanwhile is not created again, and without O_TRUNC: the file is overwritten from
// the start and cut to length only after the new content is written, which needs no more free
// space than the file already has.
std::optional<Pending> OpenRegularInPlace(const OutputFile& file)
{
    Descriptor fd(::open(file.path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (!fd.Valid() || ::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
        return std::nullopt;
    }
    Pending pending;
    pending.file = &file;
    pending.fd = std::move(fd);
    pending.regularInPlace = true;
    return pending;
}

// A temporary file beside the target (after following symbolic links), with the target's
// permissions and, where allowed, its owner.
Opened OpenReplacement(const OutputFile& file)
{
    const QByteArray target = FollowLinks(file.path);
    QByteArray temporary;
    Descriptor fd(CreateTemporaryFile(target, temporary));
    if (!fd.Valid()) {
        const int error = errno;
        // A folder that is not writable (or a read-only mount) allows no temporary file, but
        // the file itself may still be writable, as it would be for any editor.
        if (error == EACCES || error == EPERM || error == EROFS) {
            if (auto inPlace = OpenRegularInPlace(file)) {
                return std::move(*inPlace);
            }
        }
        return Failure(Kind::Create, file, error);
    }
    Pending pending;
    pending.file = &file;
    pending.fd = std::move(fd);
    pending.temporary = temporary;
    pending.target = target;
    struct stat existing {};
    if (::stat(target.constData(), &existing) == 0) {
        ::fchmod(pending.fd.Get(), existing.st_mode & 07777);
        // Only root may give a file away; for everyone else the file stays theirs.
        [[maybe_unused]] const int owned = ::fchown(pending.fd.Get(), existing.st_uid, existing.st_gid);
    }
    return pending;
}

// Opens a regular file reached through a descriptor's link to append to it, as a shell's
// ">>" does: after a ">" the file is empty anyway, and a log keeps what it holds.
Opened OpenDescriptorTarget(const OutputFile& file)
{
    Descriptor fd(::open(file.path.constData(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC));
    if (!fd.Valid()) {
        return Failure(Kind::Create, file, errno);
    }
    Pending pending;
    pending.file = &file;
    pending.fd = std::move(fd);
    return pending;
}

// Opens an existing device, FIFO or socket as it is. Without O_CREAT, so that a name removed
// meanwhile never becomes a regular file in its place, and without O_TRUNC, which means
// nothing for these and must not empty a regular file that took the name meanwhile. The name
// is followed through symbolic links on purpose: /dev/stdout is one.
//
// With `stop` a FIFO that waits for a reader is waited on in slices, asking `stop` after each
// (a blocked open() could not be given up when a signal is held meanwhile), and the file stays
// without blocking so that a reader that takes nothing cannot hold the program either.
Opened OpenSpecial(const OutputFile& file, FifoWithoutReader fifo, const std::function<bool()>& stop)
{
    const bool interruptible = fifo == FifoWithoutReader::Wait && stop;
    const int nonBlocking = fifo == FifoWithoutReader::Fail || interruptible ? O_NONBLOCK : 0;
    int fdNumber = -1;
    for (;;) {
        fdNumber = ::open(file.path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | nonBlocking);
        if (fdNumber >= 0) {
            break;
        }
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        // ENXIO from a FIFO: no process reads it yet. From a device it means that no driver
        // serves it, which no waiting mends.
        struct stat entry {};
        const bool awaitsReader = interruptible && error == ENXIO && ::stat(file.path.constData(), &entry) == 0 &&
                                  S_ISFIFO(entry.st_mode);
        if (!awaitsReader) {
            return Failure(Kind::Create, file, error);
        }
        if (stop()) {
            return Failure(Kind::Create, file, kGivenUp);
        }
        ::poll(nullptr, 0, kWaitSliceMs);
    }
    Descriptor fd(fdNumber);
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0) {
        return Failure(Kind::Create, file, errno);
    }
    if (S_ISREG(opened.st_mode)) {
        // The name became a regular file after it was looked at: replace that one as usual.
        return OpenReplacement(file);
    }
    if (nonBlocking != 0 && !interruptible) {
        ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
    }
    Pending pending;
    pending.file = &file;
    pending.fd = std::move(fd);
    return pending;
}

Opened Open(const OutputFile& file, FifoWithoutReader fifo, const std::function<bool()>& stop)
{
    struct stat existing {};
    if (::stat(file.path.constData(), &existing) != 0) {
        // A new name (also the missing target of a link). Any other error (a name too long,
        // a folder on the way that is not a folder or not searchable, a loop of links) means
        // the name cannot be created.
        return errno == ENOENT ? OpenReplacement(file) : Failure(Kind::Create, file, errno);
    }
    if (S_ISDIR(existing.st_mode)) {
        return Failure(Kind::Create, file, EISDIR);
    }
    if (S_ISREG(existing.st_mode)) {
        return ThroughDescriptorLink(file.path) ? OpenDescriptorTarget(file) : OpenReplacement(file);
    }
    return OpenSpecial(file, fifo, stop);
}

std::optional<WriteFailure> WriteContent(Pending& pending, const std::function<bool()>& stop)
{
    const OutputFile& file = *pending.file;
    if (pending.regularInPlace && ::lseek(pending.fd.Get(), 0, SEEK_SET) != 0) {
        return Failure(Kind::Write, file, errno);
    }
    if (const int error = WriteAll(pending.fd.Get(), file.data, stop)) {
        return Failure(Kind::Write, file, error);
    }
    if (pending.regularInPlace && ::ftruncate(pending.fd.Get(), static_cast<off_t>(file.data.size())) != 0) {
        return Failure(Kind::Write, file, errno);
    }
    return std::nullopt;
}

constexpr char kTemporaryPrefix[] = ".vortane-";
constexpr int kRandomLetters = 8;
// The longest name a folder entry may have on Linux file systems.
constexpr qsizetype kMaxNameBytes = 255;

// 32-bit FNV-1a: a short, fixed digest of a name.
quint32 Digest(const QByteArray& bytes)
{
    quint32 hash = 2166136261u;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

QByteArray Hex(quint32 value)
{
    return QByteArray::number(value, 16).rightJustified(8, '0');
}

// This machine, in 8 hex digits: a process id means something only on the machine that ran it
// (a folder may be shared by several).
const QByteArray& HostTag()
{
    static const QByteArray tag = [] {
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        return Hex(Digest(QByteArray(host)));
    }();
    return tag;
}

// The target's own name as it ends a temporary file's name: whole when it fits, else cut and
// followed by a digest of the whole (two targets that share a long beginning stay apart).
QByteArray TargetTag(const QByteArray& target)
{
    const QByteArray own = target.mid(target.lastIndexOf('/') + 1);
    // ".vortane-" HOST "-" PID (at most 10 digits) "-" RANDOM "-"
    constexpr qsizetype kFixed = sizeof kTemporaryPrefix - 1 + 8 + 1 + 10 + 1 + kRandomLetters + 1;
    if (kFixed + own.size() <= kMaxNameBytes) {
        return own;
    }
    constexpr qsizetype kDigest = 1 + 16;
    const QByteArray digest = '~' + Hex(Digest(own)) + Hex(Digest(own + '\0'));
    return own.left(kMaxNameBytes - kFixed - kDigest) + digest;
}

// A folder entry read as a temporary file's name: its process and target tag, if it is one
// made on this machine.
struct TemporaryEntry {
    long pid = 0;
    QByteArray tag;
};

std::optional<TemporaryEntry> ReadTemporaryName(const QByteArray& entry)
{
    const QByteArray start = QByteArray(kTemporaryPrefix) + HostTag() + '-';
    if (!entry.startsWith(start)) {
        return std::nullopt;
    }
    qsizetype at = start.size();
    const qsizetype digitsEnd = entry.indexOf('-', at);
    if (digitsEnd <= at || digitsEnd - at > 10) {
        return std::nullopt;
    }
    long pid = 0;
    for (qsizetype i = at; i < digitsEnd; ++i) {
        if (entry[i] < '0' || entry[i] > '9') {
            return std::nullopt;
        }
        pid = pid * 10 + (entry[i] - '0');
    }
    at = digitsEnd + 1;
    if (pid <= 0 || entry.size() < at + kRandomLetters + 2 || entry[at + kRandomLetters] != '-') {
        return std::nullopt;
    }
    for (qsizetype i = at; i < at + kRandomLetters; ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return std::nullopt;
        }
    }
    return TemporaryEntry{pid, entry.mid(at + kRandomLetters + 1)};
}

// The temporary files of dead processes of this machine found in each folder, by target tag;
// a folder is read once (a film writes many files into one folder).
struct LeftOvers {
    std::mutex lock;
    std::map<QByteArray, std::multimap<QByteArray, QByteArray>> byFolder;
};

LeftOvers& LeftOverFiles()
{
    static LeftOvers leftOvers;
    return leftOvers;
}

bool ProcessRuns(long pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

std::multimap<QByteArray, QByteArray> ReadLeftOvers(const QByteArray& folder)
{
    std::multimap<QByteArray, QByteArray> found;
    DIR* stream = ::opendir(folder.constData());
    if (stream == nullptr) {
        return found;
    }
    const long own = static_cast<long>(::getpid());
    while (const dirent* entry = ::readdir(stream)) {
        const QByteArray name(entry->d_name);
        const auto temporary = ReadTemporaryName(name);
        if (temporary && temporary->pid != own && !ProcessRuns(temporary->pid)) {
            found.emplace(temporary->tag, name);
        }
    }
    ::closedir(stream);
    return found;
}

// Removes the left-over temporary files of `target` (see CreateTemporaryFile). Each is looked at
// through a descriptor of the folder, without following a link, just before it is removed.
void RemoveLeftOverTemporaries(const QByteArray& target)
{
    const QByteArray folder = FolderOf(target);
    const QByteArray tag = TargetTag(target);
    std::vector<QByteArray> names;
    {
        LeftOvers& leftOvers = LeftOverFiles();
        const std::lock_guard<std::mutex> guard(leftOvers.lock);
        auto known = leftOvers.byFolder.find(folder);
        if (known == leftOvers.byFolder.end()) {
            known = leftOvers.byFolder.emplace(folder, ReadLeftOvers(folder)).first;
        }
        const auto [first, last] = known->second.equal_range(tag);
        for (auto it = first; it != last; ++it) {
            names.push_back(it->second);
        }
        known->second.erase(first, last);
    }
    if (names.empty()) {
        return;
    }
    const Descriptor dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.Valid()) {
        return;
    }
    for (const QByteArray& name : names) {
        struct stat entry {};
        if (::fstatat(dir.Get(), name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(entry.st_mode) &&
            entry.st_nlink == 1 && entry.st_uid == ::geteuid()) {
            ::unlinkat(dir.Get(), name.constData(), 0);
        }
    }
}

}  // namespace

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return QByteArrayLiteral(".");
    }
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray TemporaryFileName(const QByteArray& target, long pid, const QByteArray& letters)
{
    return FolderOf(target) + '/' + kTemporaryPrefix + HostTag() + '-' + QByteArray::number(static_cast<qlonglong>(pid)) +
           '-' + letters + '-' + TargetTag(target);
}

int CreateTemporaryFile(const QByteArray& target, QByteArray& name)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr int kAttempts = 100;
    RemoveLeftOverTemporaries(target);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QByteArray letters;
        for (int i = 0; i < kRandomLetters; ++i) {
            letters += kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kLetters - 1))];
        }
        name = TemporaryFileName(target, static_cast<long>(::getpid()), letters);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

std::optional<WriteFailure> WriteOutputFiles(const QList<OutputFile>& files, FifoWithoutReader fifo,
                                             const std::function<bool()>& abandon)
{
    std::vector<Pending> pending;
    pending.reserve(static_cast<std::size_t>(files.size()));
    for (const auto& file : files) {
        Opened opened = Open(file, fifo, abandon);
        if (auto* failure = std::get_if<WriteFailure>(&opened)) {
            return *failure;  // the temporary files made so far are removed by their owners
        }
        pending.push_back(std::move(std::get<Pending>(opened)));
    }

    const SigpipeHeldBack sigpipe;
    // Temporary files first: a failure there leaves every target untouched.
    for (auto& output : pending) {
        if (!output.temporary.isEmpty()) {
            if (auto failure = WriteContent(output, abandon)) {
                return failure;
            }
            if (::fsync(output.fd.Get()) != 0) {
                return Failure(Kind::Write, *output.file, errno);
            }
        }
    }
    // Nothing outside the temporary files has changed yet: the last moment to give up cleanly.
    // The temporary files go with their owners.
    if (abandon && abandon()) {
        return WriteFailure{Kind::Abandoned, {}, QStringLiteral("abandoned before the commit")};
    }
    for (auto& output : pending) {
        if (output.temporary.isEmpty()) {
            if (auto failure = WriteContent(output, abandon)) {
                return failure;
            }
            if (const int error = output.fd.Close()) {
                return Failure(Kind::Write, *output.file, error);
            }
        }
    }
    for (auto& output : pending) {
        if (!output.temporary.isEmpty()) {
            if (const int error = output.fd.Close()) {
                return Failure(Kind::Write, *output.file, error);
            }
            if (::rename(output.temporary.constData(), output.target.constData()) != 0) {
                return Failure(Kind::Write, *output.file, errno);
            }
            output.temporary.clear();
        }
    }
    return std::nullopt;
}

struct StreamedOutputFiles::Files {
    std::vector<OutputFile> names;  // the paths; Pending points into it, so it never grows
    std::vector<Pending> pending;
    std::vector<std::uint64_t> written;
    std::optional<WriteFailure> failure;
    std::optional<SigpipeHeldBack> sigpipe;
    std::function<bool()> stop;
};

StreamedOutputFiles::StreamedOutputFiles(const QList<QByteArray>& paths, FifoWithoutReader fifo,
                                         const std::function<bool()>& stop)
    : files_(std::make_unique<Files>())
{
    files_->stop = stop;
    files_->names.reserve(static_cast<std::size_t>(paths.size()));
    for (const auto& path : paths) {
        files_->names.push_back(OutputFile{path, {}});
    }
    files_->pending.reserve(files_->names.size());
    for (const auto& file : files_->names) {
        Opened opened = Open(file, fifo, stop);
        if (auto* failure = std::get_if<WriteFailure>(&opened)) {
            files_->failure = *failure;
            files_->pending.clear();  // the temporary files made so far go with their owners
            return;
        }
        files_->pending.push_back(std::move(std::get<Pending>(opened)));
    }
    files_->written.assign(files_->pending.size(), 0);
    files_->sigpipe.emplace();
}

StreamedOutputFiles::~StreamedOutputFiles() = default;

const std::optional<WriteFailure>& StreamedOutputFiles::Failure() const
{
    return files_->failure;
}

bool StreamedOutputFiles::Append(int index, const char* data, std::size_t size)
{
    if (files_->failure) {
        return false;
    }
    auto& output = files_->pending.at(static_cast<std::size_t>(index));
    if (const int error = WriteAll(output.fd.Get(), data, size, files_->stop)) {
        files_->failure = vortane::Failure(Kind::Write, *output.file, error);
        return false;
    }
    files_->written[static_cast<std::size_t>(index)] += size;
    return true;
}

std::optional<WriteFailure> StreamedOutputFiles::Commit(const std::function<bool()>& abandon)
{
    if (files_->failure) {
        return files_->failure;
    }
    for (auto& output : files_->pending) {
        if (!output.temporary.isEmpty() && ::fsync(output.fd.Get()) != 0) {
            return vortane::Failure(Kind::Write, *output.file, errno);
        }
    }
    if (abandon && abandon()) {
        return WriteFailure{Kind::Abandoned, {}, QStringLiteral("abandoned before the commit")};
    }
    for (std::size_t i = 0; i < files_->pending.size(); ++i) {
        auto& output = files_->pending[i];
        if (output.regularInPlace && ::ftruncate(output.fd.Get(), static_cast<off_t>(files_->written[i])) != 0) {
            return vortane::Failure(Kind::Write, *output.file, errno);
        }
        if (output.temporary.isEmpty()) {
            if (const int error = output.fd.Close()) {
                return vortane::Failure(Kind::Write, *output.file, error);
            }
        }
    }
    for (auto& output : files_->pending) {
        if (!output.temporary.isEmpty()) {
            if (const int error = output.fd.Close()) {
                return vortane::Failure(Kind::Write, *output.file, error);
            }
            if (::rename(output.temporary.constData(), output.target.constData()) != 0) {
                return vortane::Failure(Kind::Write, *output.file, errno);
            }
            output.temporary.clear();
        }
    }
    return std::nullopt;
}

}  // namespace vortane
