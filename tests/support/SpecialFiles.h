// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

// Device nodes, FIFOs and sockets made inside a test's temporary folder (never in /dev), and
// a reader for a FIFO. Every maker returns an empty text on success, else why the kind cannot
// be made here, for the test to skip with.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace vortane::test {

struct DeviceNumber {
    unsigned major;
    unsigned minor;
};

// The kernel's memory devices: writes vanish, or fail with "No space left on device".
inline constexpr DeviceNumber kNullDevice{1, 3};
inline constexpr DeviceNumber kFullDevice{1, 7};
// Block major 0 has no driver: opening such a node fails, so nothing is ever written to a disk.
inline constexpr DeviceNumber kDriverlessBlockDevice{0, 0};

inline QString SystemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// A device node at `path`; needs root and a file system that honours device nodes.
inline QString MakeDevice(const QString& path, mode_t type, DeviceNumber number)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mknod(name.constData(), type | 0666, makedev(number.major, number.minor)) != 0) {
        return SystemError("mknod");
    }
    struct statvfs fs {};
    if (::statvfs(name.constData(), &fs) == 0 && (fs.f_flag & ST_NODEV) != 0) {
        return QStringLiteral("the file system is mounted nodev");
    }
    return QString();
}

inline QString MakeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0 ? QString() : SystemError("mkfifo");
}

// A Unix socket bound at `path` (the socket itself is closed again; the node stays).
inline QString MakeSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) {
        return QStringLiteral("the socket's path is too long");
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) {
        return SystemError("socket");
    }
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const QString error = bound ? QString() : SystemError("bind");
    ::close(fd);
    return error;
}

// The type bits of what a name stands for, without following a link (0 when it is missing).
inline mode_t TypeOf(const QString& path)
{
    struct stat entry {};
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 ? (entry.st_mode & S_IFMT) : 0;
}

// Reads a FIFO to its end on a thread of its own. A reader is present from construction on,
// so that a writer that will not wait for one finds it.
class FifoReader {
public:
    explicit FifoReader(const QString& path) : path_(QFile::encodeName(path))
    {
        presence_ = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        opened_ = openedPromise_.get_future();
        thread_ = std::thread([this] {
            const int fd = ::open(path_.constData(), O_RDONLY | O_CLOEXEC);  // waits for a writer
            openedPromise_.set_value();
            if (fd < 0) {
                return;
            }
            char buffer[65536];
            for (;;) {
                const ssize_t got = ::read(fd, buffer, sizeof buffer);
                if (got > 0) {
                    received_.append(buffer, got);
                } else if (got == 0 || errno != EINTR) {
                    break;
                }
            }
            ::close(fd);
        });
    }
    ~FifoReader() { Finish(); }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool Present() const { return presence_ >= 0; }

    // Everything written until the last writer closed. Call once the writer is done: when no
    // writer ever came, one is opened here until the thread has opened its end, and closed.
    QByteArray Received()
    {
        Finish();
        return received_;
    }

private:
    void Finish()
    {
        if (thread_.joinable()) {
            const int writer = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            opened_.wait();
            if (writer >= 0) {
                ::close(writer);
            }
            thread_.join();
        }
        if (presence_ >= 0) {
            ::close(presence_);
            presence_ = -1;
        }
    }

    QByteArray path_;
    int presence_ = -1;
    std::promise<void> openedPromise_;
    std::future<void> opened_;
    std::thread thread_;
    QByteArray received_;
};

}  // namespace vortane::test
