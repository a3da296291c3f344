// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <variant>
#include <vector>

#include "FilmFrames.h"
#include "PlaneImageCanvas.h"

namespace vortane {

// Why a video could not be started or finished. `missingProgram`: ffmpeg is not installed.
struct VideoProblem {
    QString message;
    bool missingProgram = false;
};

// A video made by the ffmpeg program from raw RGB frames handed to it through a pipe as they
// are finished. ffmpeg is started directly with an argument vector (no shell), in a process
// group of its own (a Ctrl+C on the terminal reaches this program, which ends it), and writes
// under a temporary name beside the video's; Finish renames the file once ffmpeg has ended
// well. Destroyed unfinished, or ended by a signal, the child is killed and the temporary
// file removed: a partial video never stands under the final name.
class VideoPipe {
public:
    // `crf`: the quality of an .mp4 or .webm video (none: kDefaultMp4Crf, kDefaultWebmCrf).
    static std::variant<std::unique_ptr<VideoPipe>, VideoProblem> Start(const QString& path, VideoFormat format,
                                                                        int width, int height, int fps,
                                                                        std::optional<int> crf = std::nullopt);
    ~VideoPipe();
    VideoPipe(const VideoPipe&) = delete;
    VideoPipe& operator=(const VideoPipe&) = delete;

    // Hands one frame over; false when ffmpeg no longer takes frames (Finish tells why).
    bool Write(const PixelPicture& frame);
    // Ends the input, waits for ffmpeg and puts the video in place. The problem, if any:
    // ffmpeg's last message, or why the file could not be renamed.
    std::optional<VideoProblem> Finish();

    // The program's name on the PATH.
    static constexpr const char* kProgram = "ffmpeg";

private:
    VideoPipe() = default;
    void Abandon();
    QString LastMessage() const;

    int pid_ = 0;
    int input_ = -1;     // the pipe's writing end
    int messages_ = -1;  // ffmpeg's standard error, an anonymous file
    QByteArray temporary_;
    QByteArray target_;
    std::vector<unsigned char> row_;
};

}  // namespace vortane
