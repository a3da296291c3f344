// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PictureCommandText.h"

#include <QStringList>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <png.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ArgumentText.h"

namespace vortane {

namespace {

// The options that decide a picture's pixels: the only ones a picture's text may give.
const QStringList& TakenOptions()
{
    static const QStringList options{"plane",    "degree",   "centre",        "half",     "half-y",
                                     "size",     "param",    "limit",         "colors",   "channels",
                                     "colouring", "gradient", "density",      "density-scale",
                                     "gradient-offset", "interior", "shade",  "supersample", "arithmetic"};
    return options;
}

// libpng's limits while the header is read: no chunk larger than this, and at most this many
// ancillary chunks. A picture's own chunks (its resolution and command line) are far below both.
constexpr png_alloc_size_t kMaxChunkBytes = 64 * 1024;
constexpr png_uint_32 kMaxAncillaryChunks = 32;

// libpng's errors end the read by a long jump, without a message of libpng's own; its
// warnings (a chunk over the limit is skipped) are not shown either.
[[noreturn]] void ReadError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Reads the chunks before the pixels; false when libpng failed. Nothing between the jump
// point and libpng's calls has a destructor that a jump could skip.
bool ReadInfo(png_structp png, png_infop info, std::FILE* file)
{
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    return true;
}

// The command text among the text chunks read, or what is wrong.
std::variant<std::string, QString> CommandAmong(png_structp png, png_infop info)
{
    png_textp texts = nullptr;
    const int count = png_get_text(png, info, &texts, nullptr);
    std::optional<std::string> command;
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(texts[i].key, kCommandKey) != 0) {
            continue;
        }
        if (command || texts[i].compression != PNG_TEXT_COMPRESSION_NONE) {
            return QStringLiteral("its command line chunk is given more than once or compressed");
        }
        command = std::string(texts[i].text, texts[i].text_length);
    }
    if (!command) {
        return QStringLiteral("it holds no command line (vortane-render writes one into every whole PNG "
                              "picture; not into BMP files or parts)");
    }
    return *command;
}

}  // namespace

std::variant<QList<PictureOption>, QString> ParsePictureCommand(const std::string& text)
{
    if (text.size() > kMaxPictureCommandLength) {
        return QStringLiteral("its command line is longer than %1 characters").arg(kMaxPictureCommandLength);
    }
    for (const char c : text) {
        if (c < 0x20 || c > 0x7e) {
            return QStringLiteral("its command line holds characters other than printable ASCII");
        }
    }
    const QStringList words = QString::fromLatin1(text).split(QLatin1Char(' '));
    if (words.first() != QLatin1String("vortane-render")) {
        return QStringLiteral("its command line does not start with vortane-render");
    }
    QList<PictureOption> options;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& word = words[i];
        if (!word.startsWith(QLatin1String("--")) || word.size() == 2) {
            return QStringLiteral("its command line has the unexpected word '%1'").arg(word);
        }
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        const QString name = equals >= 0 ? word.mid(2, equals - 2) : word.mid(2);
        // The name first: an option no picture carries (--help, an output) is refused as
        // such, whether a value follows or not.
        if (!TakenOptions().contains(name)) {
            return QStringLiteral("its command line gives --%1, which is not taken from a picture (only the "
                                  "options that decide its pixels are)")
                .arg(name);
        }
        PictureOption option;
        if (equals >= 0) {
            option = {name, word.mid(equals + 1)};
        } else if (i + 1 < words.size()) {
            option = {name, words[++i]};
        } else {
            return QStringLiteral("its command line gives %1 without a value").arg(word);
        }
        if (option.second.isEmpty()) {
            return QStringLiteral("its command line gives --%1 without a value").arg(option.first);
        }
        for (const auto& [name, value] : options) {
            if (name == option.first) {
                return QStringLiteral("its command line gives --%1 more than once").arg(name);
            }
        }
        options.append(option);
    }
    return options;
}

std::variant<std::string, QString> ReadPictureCommand(const QString& fileName)
{
    // Opened without blocking (a FIFO without a writer would wait) and checked before reading.
    const int fd = ::open(EncodeArgument(fileName).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    struct stat entry {};
    if (::fstat(fd, &entry) != 0 || !S_ISREG(entry.st_mode)) {
        ::close(fd);
        return QStringLiteral("not a regular file");
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        return QStringLiteral("out of memory");
    }
    png_byte signature[8] = {};
    if (std::fread(signature, 1, sizeof signature, file) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        std::fclose(file);
        return QStringLiteral("not a PNG file");
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ReadError, IgnoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::variant<std::string, QString> result = QStringLiteral("out of memory");
    if (info != nullptr) {
        png_set_chunk_malloc_max(png, kMaxChunkBytes);
        png_set_chunk_cache_max(png, kMaxAncillaryChunks);
        // A chunk over these limits is an error, not a warning after which libpng reads it anyway.
        png_set_benign_errors(png, 0);
        if (ReadInfo(png, info, file)) {
            result = CommandAmong(png, info);
        } else {
            result = QStringLiteral("not a readable PNG file (damaged, or a chunk before the pixels is too large)");
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return result;
}

std::variant<QList<PictureOption>, QString> ReadPictureOptions(const QString& fileName)
{
    const auto text = ReadPictureCommand(fileName);
    if (const auto* problem = std::get_if<QString>(&text)) {
        return *problem;
    }
    return ParsePictureCommand(std::get<std::string>(text));
}

}  // namespace vortane
