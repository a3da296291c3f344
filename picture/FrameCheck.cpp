// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "FrameCheck.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BmpWriter.h"
#include "PictureCommandText.h"
#include "PngMessages.h"

namespace vortane {

namespace {

using Kind = FrameFileCheck::Kind;

FrameFileCheck Damaged(const QString& why)
{
    return FrameFileCheck{Kind::Damaged, why};
}

QString TypeProblem(mode_t mode)
{
    return S_ISDIR(mode) ? QStringLiteral("a folder, not a file") : QStringLiteral("not a regular file");
}

// Opens a regular file to be read, or says why it is none. Looked at before it is opened, so
// that no device or FIFO is ever opened, and again once open, for a name changed meanwhile.
FrameFileCheck OpenRegular(const QByteArray& path, int& fd, struct stat& entry)
{
    // Each failure path leaves fd at -1; only a Complete result leaves a descriptor open, and the
    // caller must close it.
    fd = -1;
    if (::stat(path.constData(), &entry) != 0) {
        // A missing file is Missing rather than Damaged, so --resume redraws the frame without
        // naming the file; any other stat error is reported with its reason.
        return errno == ENOENT ? FrameFileCheck{Kind::Missing, {}}
                               : Damaged(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!S_ISREG(entry.st_mode)) {
        return Damaged(TypeProblem(entry.st_mode));
    }
    // O_NONBLOCK keeps the open from waiting for a writer if the name was swapped for a FIFO after
    // the stat above.
    fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return Damaged(QString::fromLocal8Bit(std::strerror(errno)));
    }
    // The stat above looked at the name; this one looks at what was actually opened.
    if (::fstat(fd, &entry) != 0 || !S_ISREG(entry.st_mode)) {
        ::close(fd);
        fd = -1;
        return Damaged(QStringLiteral("not a regular file"));
    }
    // A default check counts as Complete: the callers go on only when the kind is Complete.
    return {};
}

// Reads a little-endian 32-bit field, as BMP headers store them; bytes 0x20 0x03 0x00 0x00 give
// 800.
std::uint32_t U32At(const unsigned char* bytes)
{
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

// Reads a whole PNG: its header, every row and the chunks after the pixels. False when libpng
// failed; nothing between the jump point and libpng's calls has a destructor a jump could skip.
bool ReadWholePng(png_structp png, png_infop info, png_infop end, std::FILE* file, png_bytep row)
{
    // On any libpng error, including png_error below and a header over the user limits, control
    // jumps back here and the read reports false.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_bit_depth(png, info) != 8 || png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        // png_error does not return: it jumps to the setjmp above.
        png_error(png, "not an 8-bit RGB picture as vortane-render writes them");
    }
    const png_uint_32 height = png_get_image_height(png, info);
    // Every row is read, so a file cut short inside the pixel data fails instead of passing on its
    // header alone.
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, row, nullptr);
    }
    // This reads through to the end of the stream, so a file cut after its last row also fails.
    png_read_end(png, end);
    return true;
}

// The command line among the text chunks of a PNG, or nothing.
std::optional<std::string> CommandOf(png_structp png, png_infop info)
{
    png_textp texts = nullptr;
    // With no text chunks the count is 0 and the result is nothing; the first chunk with the
    // command key wins.
    const int count = png_get_text(png, info, &texts, nullptr);
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(texts[i].key, kCommandKey) == 0) {
            return std::string(texts[i].text, texts[i].text_length);
        }
    }
    return std::nullopt;
}

FrameFileCheck CheckPng(std::FILE* file, int width, int height, const std::string& command)
{
    std::string error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, KeepPngError, DropPngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    png_infop end = info != nullptr ? png_create_info_struct(png) : nullptr;
    // This starting value is what is returned when any of the three libpng structures cannot be
    // made.
    FrameFileCheck check = Damaged(QStringLiteral("out of memory"));
    if (end != nullptr) {
        // A header that claims another size is refused before any row is read.
        png_set_user_limits(png, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height));
        // One row of 8-bit RGB needs three bytes a pixel, and the limits above keep rows from
        // being wider than this buffer.
        std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
        if (!ReadWholePng(png, info, end, file, row.data())) {
            check = Damaged(QStringLiteral("not a complete PNG picture (%1)").arg(QString::fromStdString(error)));
        } else if (png_get_image_width(png, info) != static_cast<png_uint_32>(width) ||
                   png_get_image_height(png, info) != static_cast<png_uint_32>(height)) {
            check = Damaged(QStringLiteral("a picture of another size"));
        } else if (CommandOf(png, info) != command) {
            check = Damaged(QStringLiteral("a picture of another view (its command line is not this frame's)"));
        } else {
            check = {};
        }
    }
    png_destroy_read_struct(&png, &info, &end);
    return check;
}

FrameFileCheck CheckBmp(int fd, const struct stat& entry, int width, int height)
{
    // The file length is compared first, so a truncated BMP is refused without any read.
    if (static_cast<std::uint64_t>(entry.st_size) != BmpFileSize(width, height)) {
        return Damaged(QStringLiteral("not a complete BMP picture of %1x%2 pixels (%3 bytes, not %4)")
                           .arg(width)
                           .arg(height)
                           .arg(static_cast<qlonglong>(entry.st_size))
                           .arg(static_cast<qulonglong>(BmpFileSize(width, height))));
    }
    // The first 26 bytes reach the 'BM' signature and the width and height fields at offsets 18
    // and 22.
    unsigned char header[26] = {};
    if (::pread(fd, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) || header[0] != 'B' ||
        header[1] != 'M' || U32At(header + 18) != static_cast<std::uint32_t>(width) ||
        U32At(header + 22) != static_cast<std::uint32_t>(height)) {
        return Damaged(QStringLiteral("not a BMP picture of %1x%2 pixels").arg(width).arg(height));
    }
    return {};
}

}  // namespace

FrameFileCheck CheckPictureFrame(const QByteArray& path, PictureFormat format, int width, int height,
                                 const std::string& command)
{
    int fd = -1;
    struct stat entry {};
    if (FrameFileCheck opened = OpenRegular(path, fd, entry); opened.kind != Kind::Complete) {
        return opened;
    }
    if (format == PictureFormat::Bmp) {
        const FrameFileCheck check = CheckBmp(fd, entry, width, height);
        ::close(fd);
        return check;
    }
    // On success the FILE owns the descriptor and fclose closes it; on failure the descriptor is
    // still ours to close.
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        return Damaged(QStringLiteral("out of memory"));
    }
    const FrameFileCheck check = CheckPng(file, width, height, command);
    std::fclose(file);
    return check;
}

FrameFileCheck CheckCountsFrame(const QByteArray& path, std::uint64_t bytes)
{
    int fd = -1;
    struct stat entry {};
    if (FrameFileCheck opened = OpenRegular(path, fd, entry); opened.kind != Kind::Complete) {
        return opened;
    }
    ::close(fd);
    // Only the length is checked, never the contents: a 640x480 film's counts must be exactly
    // 640·480·4 = 1,228,800 bytes.
    if (static_cast<std::uint64_t>(entry.st_size) != bytes) {
        return Damaged(QStringLiteral("%1 bytes, where this film's counts take %2")
                           .arg(static_cast<qlonglong>(entry.st_size))
                           .arg(static_cast<qulonglong>(bytes)));
    }
    return {};
}

}  // namespace vortane
