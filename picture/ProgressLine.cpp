// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ProgressLine.h"

#include <cmath>
#include <cstdio>
#include <sys/ioctl.h>

#include "InterruptHandling.h"

namespace vortane {

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);  // at most ten redraws a second

}  // namespace

ProgressLine::ProgressLine(std::FILE* stream, Clock::time_point start)
    : stream_(stream), start_(start), lastDrawn_(start)
{
}

ProgressLine::~ProgressLine()
{
    Erase();
}

std::string ProgressLine::Text(int done, int total, double elapsedSeconds, const char* unit)
{
    const int percent = total > 0 ? static_cast<int>(100LL * done / total) : 100;
    std::string text = "vortane-render: " + std::to_string(percent) + "% of " + unit + ", " + Duration(elapsedSeconds) +
                       " elapsed";
    if (done > 0 && done < total) {
        text += ", about " + Duration(elapsedSeconds * (total - done) / done) + " left";
    }
    return text;
}

void ProgressLine::Update(int done, int total, Clock::time_point now)
{
    if (now - lastDrawn_ < kRedrawInterval) {
        return;
    }
    lastDrawn_ = now;
    Write(Text(done, total, std::chrono::duration<double>(now - start_).count()));
}

void ProgressLine::UpdateWith(const std::function<std::string(double)>& text, Clock::time_point now)
{
    if (now - lastDrawn_ < kRedrawInterval) {
        return;
    }
    lastDrawn_ = now;
    Write(text(std::chrono::duration<double>(now - start_).count()));
}

void ProgressLine::Show(const std::function<std::string(double)>& text, Clock::time_point now)
{
    if (now - start_ < kRedrawInterval) {
        return;
    }
    lastDrawn_ = now;
    Write(text(std::chrono::duration<double>(now - start_).count()));
}

std::string ProgressLine::WritingText(const std::string& name, long long done, long long total, bool completing,
                                      double elapsedSeconds)
{
    std::string text = "vortane-render: writing " + name + ", ";
    if (completing) {
        text += "completing the file";
    } else {
        text += std::to_string(total > 0 ? 100 * done / total : 100) + "%";
    }
    return text + ", " + Duration(elapsedSeconds) + " elapsed";
}

void ProgressLine::Erase()
{
    if (shownLength_ == 0) {
        return;
    }
    // Blanks over the old text, so the line is clean on a terminal without escape codes.
    std::fprintf(stream_, "\r%*s\r", static_cast<int>(shownLength_), "");
    std::fflush(stream_);
    shownLength_ = 0;
    SetProgressLineShown(false);
}

void ProgressLine::Write(const std::string& full)
{
    // On a terminal narrower than the text, a full line would wrap and leave a new line at
    // every redraw: the text is cut to one column less than the width (the cursor stays on it).
    std::string text = full;
    winsize size{};
    if (::ioctl(fileno(stream_), TIOCGWINSZ, &size) == 0 && size.ws_col > 1 && text.size() >= size.ws_col) {
        text.resize(static_cast<std::size_t>(size.ws_col) - 1);
    }
    // A shorter text than the last one is padded so no tail of the old text stays visible.
    const int padding = shownLength_ > text.size() ? static_cast<int>(shownLength_ - text.size()) : 0;
    std::fprintf(stream_, "\r%s%*s", text.c_str(), padding, "");
    std::fflush(stream_);
    shownLength_ = text.size() + static_cast<std::size_t>(padding);
    SetProgressLineShown(true);
}

std::string ProgressLine::Duration(double seconds)
{
    char text[32];
    if (seconds < 60) {
        std::snprintf(text, sizeof text, "%.1f s", seconds);
    } else {
        const long whole = std::lround(seconds);
        std::snprintf(text, sizeof text, "%ld min %02ld s", whole / 60, whole % 60);
    }
    return text;
}


}  // namespace vortane
