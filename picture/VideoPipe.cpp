// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "VideoPipe.h"

#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ArgumentText.h"
#include "OutputFile.h"
#include "InterruptHandling.h"
#include "OutputTargets.h"

extern char** environ;

namespace vortane {

namespace {

// The encoder settings of each container. H.264 and VP9 in yuv420p play everywhere; FFV1 in
// planar RGB keeps every pixel exactly. `crf` is the quality of the lossy ones (lower is
// better), their default when not given.
//
// Every video states what its numbers mean, so that players need not guess: the frames are
// sRGB pictures; the lossy ones are converted to Y'CbCr with the BT.709 matrix in the limited
// ("tv") range, the conversion the tags name (ffmpeg's scaler would use BT.601 otherwise), with
// BT.709 primaries and transfer; the lossless one keeps RGB at full range with the sRGB
// transfer, BT.709 primaries.
QStringList CodecArguments(VideoFormat format, std::optional<int> crf)
{
    const QStringList yuv709{"-vf", "scale=out_color_matrix=bt709:out_range=tv", "-color_range", "tv", "-colorspace",
                             "bt709", "-color_primaries", "bt709", "-color_trc", "bt709"};
    switch (format) {
    case VideoFormat::Mp4:
        return yuv709 + QStringList{"-c:v", "libx264", "-pix_fmt", "yuv420p", "-crf",
                                    QString::number(crf.value_or(kDefaultMp4Crf)), "-preset", "medium", "-movflags",
                                    "+faststart", "-f", "mp4"};
    case VideoFormat::Webm:
        return yuv709 + QStringList{"-c:v", "libvpx-vp9", "-pix_fmt", "yuv420p", "-crf",
                                    QString::number(crf.value_or(kDefaultWebmCrf)), "-b:v", "0", "-row-mt", "1", "-f",
                                    "webm"};
    case VideoFormat::Mkv:
        break;
    }
    return {"-color_range", "pc", "-colorspace", "rgb", "-color_primaries", "bt709", "-color_trc", "iec61966-2-1",
            "-c:v", "ffv1", "-level", "3", "-pix_fmt", "gbrp", "-f", "matroska"};
}

// A new empty file of an unused name beside `target`, reserved for ffmpeg to write, and open
// in `fd`; 0 or the error.
int ReserveTemporary(const QByteArray& target, QByteArray& name, int& fd)
{
    fd = CreateTemporaryFile(target, name);
    return fd < 0 ? errno : 0;
}

// The descriptor ffmpeg finds the reserved file under.
constexpr int kVideoDescriptor = 3;

QString Reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Spawn settings: the child in a process group of its own, with the default action for the
// signals this program handles or ignores and no signal blocked.
class SpawnSettings {
public:
    SpawnSettings()
    {
        posix_spawnattr_init(&attributes_);
        posix_spawn_file_actions_init(&actions_);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
            sigaddset(&defaults, signal);
        }
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setpgroup(&attributes_, 0);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    }
    ~SpawnSettings()
    {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    posix_spawnattr_t attributes_;
    posix_spawn_file_actions_t actions_;
};

}  // namespace

std::variant<std::unique_ptr<VideoPipe>, VideoProblem> VideoPipe::Start(const QString& path, VideoFormat format,
                                                                        int width, int height, int fps,
                                                                        std::optional<int> crf)
{
    // Signals wait until the temporary file and the child are known to the signal handler,
    // which then removes and ends them; declared first, so that it acts after a failed start
    // has cleaned up.
    const HeldInterrupts held;
    std::unique_ptr<VideoPipe> video(new VideoPipe());
    video->target_ = LinkTarget(EncodeArgument(path));
    struct stat existing {};
    if (::stat(video->target_.constData(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        return VideoProblem{QStringLiteral("Cannot create file %1 (a video is only put in place of a regular file)")
                                .arg(EscapeForMessage(path))};
    }
    int reserved = -1;
    if (const int error = ReserveTemporary(video->target_, video->temporary_, reserved)) {
        video->temporary_.clear();
        return VideoProblem{QStringLiteral("Cannot create file %1 (%2)").arg(EscapeForMessage(path), Reason(error))};
    }
    SetWorkInProgress(0, video->temporary_.constData());

    QStringList arguments{kProgram, "-nostdin", "-hide_banner", "-loglevel", "error", "-f", "rawvideo", "-pix_fmt",
                          "rgb24", "-video_size", QStringLiteral("%1x%2").arg(width).arg(height), "-framerate",
                          QString::number(fps), "-i", "pipe:0", "-an"};
    arguments << CodecArguments(format, crf) << QStringLiteral("-y");
    std::vector<QByteArray> words;
    for (const QString& argument : arguments) {
        words.push_back(argument.toUtf8());
    }
    // The reserved file itself, handed over open rather than by its name: ffmpeg opens it again
    // through its descriptor's link, so a file name never reaches ffmpeg (a folder named like a
    // protocol or an option cannot change what it writes to), and an ffmpeg that outlives this
    // program (killed outright) can never make the name again once a later run has removed it.
    words.push_back(QByteArrayLiteral("file:/proc/self/fd/") + QByteArray::number(kVideoDescriptor));
    std::vector<char*> argv;
    for (QByteArray& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        ::close(reserved);
        return VideoProblem{QStringLiteral("Cannot start %1 (%2)").arg(kProgram, Reason(errno))};
    }
    video->input_ = pipeEnds[1];
    video->messages_ = ::memfd_create("ffmpeg-messages", MFD_CLOEXEC);
    SpawnSettings spawn;
    posix_spawn_file_actions_adddup2(&spawn.actions_, pipeEnds[0], STDIN_FILENO);
    if (video->messages_ >= 0) {
        posix_spawn_file_actions_adddup2(&spawn.actions_, video->messages_, STDERR_FILENO);
    }
    posix_spawn_file_actions_adddup2(&spawn.actions_, reserved, kVideoDescriptor);
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, kProgram, &spawn.actions_, &spawn.attributes_, argv.data(), environ);
    ::close(pipeEnds[0]);
    ::close(reserved);
    if (error != 0) {
        if (error == ENOENT) {
            return VideoProblem{QStringLiteral("--video: the ffmpeg program was not found on the PATH; it comes "
                                               "with the Debian package 'ffmpeg' (apt install ffmpeg)"),
                                true};
        }
        return VideoProblem{QStringLiteral("Cannot start %1 (%2)").arg(kProgram, Reason(error))};
    }
    video->pid_ = pid;
    // A reader that has gone makes write() fail with EPIPE instead of ending this program.
    std::signal(SIGPIPE, SIG_IGN);
    SetWorkInProgress(pid, video->temporary_.constData());
    return video;
}

VideoPipe::~VideoPipe()
{
    Abandon();
    if (messages_ >= 0) {
        ::close(messages_);
    }
}

void VideoPipe::Abandon()
{
    if (input_ >= 0) {
        ::close(input_);
        input_ = -1;
    }
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = 0;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(temporary_.constData());
        temporary_.clear();
    }
    SetWorkInProgress(0, nullptr);
}

bool VideoPipe::Write(const PixelPicture& frame)
{
    row_.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 3);
    const std::size_t pixels = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint32_t pixel = frame.pixels[i];
        row_[3 * i] = static_cast<unsigned char>((pixel >> 16) & 0xFF);
        row_[3 * i + 1] = static_cast<unsigned char>((pixel >> 8) & 0xFF);
        row_[3 * i + 2] = static_cast<unsigned char>(pixel & 0xFF);
    }
    const unsigned char* at = row_.data();
    std::size_t left = row_.size();
    while (left > 0) {
        const ssize_t written = ::write(input_, at, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

QString VideoPipe::LastMessage() const
{
    if (messages_ < 0) {
        return {};
    }
    QByteArray text;
    char buffer[4096];
    ::lseek(messages_, 0, SEEK_SET);
    for (;;) {
        const ssize_t n = ::read(messages_, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        text.append(buffer, n);
    }
    const QList<QByteArray> lines = text.trimmed().split('\n');
    return QString::fromLocal8Bit(lines.isEmpty() ? QByteArray() : lines.last().trimmed());
}

std::optional<VideoProblem> VideoPipe::Finish()
{
    ::close(input_);
    input_ = -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = 0;
    SetWorkInProgress(0, temporary_.constData());  // ended: only its file is left to remove
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // ffmpeg names the file by the descriptor it was handed: name the video instead.
        QString message = LastMessage().replace(QStringLiteral("file:/proc/self/fd/%1").arg(kVideoDescriptor),
                                                DecodeArgument(target_));
        if (message.isEmpty()) {
            message = WIFEXITED(status) ? QStringLiteral("exit status %1").arg(WEXITSTATUS(status))
                                        : QStringLiteral("ended by signal %1 (%2)")
                                              .arg(WTERMSIG(status))
                                              .arg(QString::fromLocal8Bit(strsignal(WTERMSIG(status))));
        }
        Abandon();
        return VideoProblem{QStringLiteral("ffmpeg could not make the video: %1").arg(EscapeForMessage(message))};
    }
    // Signals wait while the name changes hands, so the file is either renamed or removed.
    const HeldInterrupts held;
    if (::rename(temporary_.constData(), target_.constData()) != 0) {
        const int error = errno;
        Abandon();
        return VideoProblem{QStringLiteral("Cannot write file %1 (%2)")
                                .arg(EscapeForMessage(DecodeArgument(target_)), Reason(error))};
    }
    temporary_.clear();
    SetWorkInProgress(0, nullptr);
    return std::nullopt;
}

}  // namespace vortane
