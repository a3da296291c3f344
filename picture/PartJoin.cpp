// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PartJoin.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ArgumentText.h"
#include "OutputFile.h"
#include "PictureOutput.h"
#include "PictureCommandText.h"
#include "FilmRun.h"
#include "PngMessages.h"
#include "PngRowEncoder.h"

namespace vortane {

namespace {

// What a part's header says.
struct PartHeader {
    QString name;
    int width = 0;
    int height = 0;
    std::string picture;  // the whole picture's identity
    int first = 0;        // its rows in the whole picture
    int last = 0;
    // The print resolution the part states (--dpi of its run), which the joined picture keeps.
    std::uint32_t pixelsPerMetre = kDefaultPixelsPerMetre;
};

// One PNG file read row by row. libpng reports errors by a long jump: every call into it sets
// its own jump point, with nothing in between whose destructor a jump could skip.
class PngReader {
public:
    // Only a regular file is read: a part is read twice (checked, then joined), which a FIFO
    // or device cannot give, and opening a FIFO would wait for a writer. Opened without
    // blocking for that reason, and looked at before anything is read.
    explicit PngReader(const QString& name)
    {
        const int fd = ::open(EncodeArgument(name).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) {
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        struct stat entry {};
        if (::fstat(fd, &entry) != 0 || !S_ISREG(entry.st_mode)) {
            ::close(fd);
            error_ = QStringLiteral("not a regular file (a part is read twice, which a FIFO or device cannot give)");
            return;
        }
        file_ = ::fdopen(fd, "rb");
        if (file_ == nullptr) {
            ::close(fd);
            error_ = QStringLiteral("out of memory");
            return;
        }
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &pngError_, KeepPngError, DropPngWarning);
        info_ = png_ != nullptr ? png_create_info_struct(png_) : nullptr;
        if (info_ == nullptr) {
            error_ = QStringLiteral("out of memory");
        }
    }
    ~PngReader()
    {
        png_destroy_read_struct(&png_, &info_, nullptr);
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    const QString& Error() const { return error_; }

    // Reads the header and the text chunks before the pixels.
    bool ReadHeader(PartHeader& header)
    {
        if (!error_.isEmpty()) {
            return false;
        }
        if (setjmp(png_jmpbuf(png_))) {
            error_ = QStringLiteral("not a readable PNG file (%1)").arg(QString::fromStdString(pngError_));
            return false;
        }
        png_init_io(png_, file_);
        png_read_info(png_, info_);
        return Describe(header);
    }

    bool ReadRow(png_bytep row)
    {
        if (setjmp(png_jmpbuf(png_))) {
            error_ = QStringLiteral("the PNG data is damaged or cut short (%1)").arg(QString::fromStdString(pngError_));
            return false;
        }
        png_read_row(png_, row, nullptr);
        return true;
    }

private:
    bool Describe(PartHeader& header)
    {
        if (png_get_bit_depth(png_, info_) != 8 || png_get_color_type(png_, info_) != PNG_COLOR_TYPE_RGB ||
            png_get_interlace_type(png_, info_) != PNG_INTERLACE_NONE) {
            error_ = QStringLiteral("not an 8-bit RGB PNG as vortane-render writes them");
            return false;
        }
        header.width = static_cast<int>(png_get_image_width(png_, info_));
        header.height = static_cast<int>(png_get_image_height(png_, info_));
        png_uint_32 resolutionX = 0;
        png_uint_32 resolutionY = 0;
        int unit = 0;
        if (png_get_pHYs(png_, info_, &resolutionX, &resolutionY, &unit) != 0 && unit == PNG_RESOLUTION_METER &&
            resolutionX == resolutionY && resolutionX > 0) {
            header.pixelsPerMetre = resolutionX;
        }
        png_textp texts = nullptr;
        const int count = png_get_text(png_, info_, &texts, nullptr);
        std::optional<std::string> rows;
        for (int i = 0; i < count; ++i) {
            const std::string key = texts[i].key;
            const std::string text(texts[i].text, texts[i].text_length);
            if (key == kPictureKey) {
                header.picture = text;
            } else if (key == kRowsKey) {
                rows = text;
            }
        }
        int consumed = 0;
        if (header.picture.empty() || !rows ||
            std::sscanf(rows->c_str(), "%d:%d%n", &header.first, &header.last, &consumed) != 2 ||
            consumed != static_cast<int>(rows->size()) || header.first < 0 || header.last < header.first ||
            header.last - header.first + 1 != header.height) {
            error_ = QStringLiteral("not a part written with --rows or --shard");
            return false;
        }
        return true;
    }

    std::FILE* file_ = nullptr;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    QString error_;
    std::string pngError_;  // libpng's own text of its last error
};

// The whole picture's size from its identity ("... --size 800x600 ...").
bool SizeOfPicture(const std::string& picture, int& width, int& height)
{
    const auto at = picture.find(" --size ");
    return at != std::string::npos && std::sscanf(picture.c_str() + at, " --size %dx%d", &width, &height) == 2;
}

QString Quoted(const QString& name)
{
    return QStringLiteral("'%1'").arg(EscapeForMessage(name));
}

JoinResult Bad(const QString& message)
{
    return JoinResult{JoinResult::Kind::BadParts, message};
}

// Checks that the parts are rows of one picture holding each row once; sorts them by row.
std::optional<JoinResult> CheckParts(std::vector<PartHeader>& headers, int& width, int& height)
{
    const PartHeader& first = headers.front();
    if (!SizeOfPicture(first.picture, width, height)) {
        return Bad(QStringLiteral("%1 does not name the size of its picture").arg(Quoted(first.name)));
    }
    for (const auto& part : headers) {
        if (part.picture != first.picture) {
            return Bad(QStringLiteral("%1 and %2 are parts of different pictures")
                           .arg(Quoted(first.name), Quoted(part.name)));
        }
        if (part.width != width || part.last >= height) {
            return Bad(QStringLiteral("%1 does not fit its picture of %2x%3 pixels").arg(Quoted(part.name)).arg(width).arg(height));
        }
    }
    std::stable_sort(headers.begin(), headers.end(),
                     [](const PartHeader& a, const PartHeader& b) { return a.first < b.first; });
    int next = 0;  // the first row not yet covered
    const PartHeader* previous = nullptr;
    for (const auto& part : headers) {
        if (part.first > next) {
            return Bad(QStringLiteral("rows %1 to %2 are in no part").arg(next).arg(part.first - 1));
        }
        if (part.first < next) {
            return Bad(QStringLiteral("rows %1 to %2 are in both %3 and %4")
                           .arg(part.first)
                           .arg(std::min(next - 1, part.last))
                           .arg(Quoted(previous->name), Quoted(part.name)));
        }
        next = part.last + 1;
        previous = &part;
    }
    if (next < height) {
        return Bad(QStringLiteral("rows %1 to %2 are in no part").arg(next).arg(height - 1));
    }
    return std::nullopt;
}

}  // namespace

JoinResult JoinParts(const QString& output, const QStringList& parts, const std::function<bool()>& stop,
                     const std::function<void(long long done, long long total)>& progress)
{
    std::vector<PartHeader> headers;
    for (const QString& name : parts) {
        PartHeader header;
        header.name = name;
        PngReader reader(name);
        if (!reader.ReadHeader(header)) {
            return Bad(QStringLiteral("%1: %2").arg(Quoted(name), reader.Error()));
        }
        headers.push_back(header);
    }
    int width = 0;
    int height = 0;
    if (auto problem = CheckParts(headers, width, height)) {
        return *problem;
    }

    // The whole picture carries its command line, as a render of it writes it: the parts'
    // identity after the program's name. It comes from outside, so it must read as one.
    const std::string command = "vortane-render " + headers.front().picture;
    if (std::holds_alternative<QString>(ParsePictureCommand(command))) {
        return Bad(QStringLiteral("%1 does not name its picture by its options").arg(Quoted(headers.front().name)));
    }

    StreamedOutputFiles files({EncodeArgument(output)}, FifoWithoutReader::Wait, stop);
    if (const auto& failure = files.Failure()) {
        if (failure->kind == WriteFailure::Kind::Abandoned) {
            return JoinResult{JoinResult::Kind::Stopped, {}};
        }
        return JoinResult{JoinResult::Kind::WriteFailed, FailureText(*failure)};
    }
    PngRowEncoder png(
        width, height, {PngText{kCommandKey, command}},
        [&files](const char* data, std::size_t size) { return files.Append(0, data, size); },
        headers.front().pixelsPerMetre);
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    long long done = 0;
    for (const auto& part : headers) {
        PngReader reader(part.name);
        PartHeader again;
        if (!reader.ReadHeader(again) || again.picture != part.picture || again.first != part.first ||
            again.last != part.last) {
            return Bad(QStringLiteral("%1 changed while it was joined").arg(Quoted(part.name)));
        }
        for (int r = part.first; r <= part.last; ++r) {
            if (!reader.ReadRow(row.data())) {
                return Bad(QStringLiteral("%1: %2").arg(Quoted(part.name), reader.Error()));
            }
            png.WriteRow(row.data());
            if (progress) {
                progress(++done, height);
            }
        }
        if (stop && stop()) {
            return JoinResult{JoinResult::Kind::Stopped, {}};
        }
    }
    png.Finish();
    std::optional<WriteFailure> failure = files.Failure();
    if (!failure && !png.Ok()) {
        failure = WriteFailure{WriteFailure::Kind::Write, EncodeArgument(output), QStringLiteral("PNG encoding failed")};
    }
    if (!failure) {
        failure = files.Commit(stop);
    }
    if (failure) {
        if (failure->kind == WriteFailure::Kind::Abandoned) {
            return JoinResult{JoinResult::Kind::Stopped, {}};
        }
        return JoinResult{JoinResult::Kind::WriteFailed, FailureText(*failure)};
    }
    return {};
}

}  // namespace vortane
