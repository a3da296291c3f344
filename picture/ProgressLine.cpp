// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ProgressLine.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <sys/ioctl.h>
#include <vector>

#include "InterruptHandling.h"

namespace vortane {

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);  // at most ten redraws a second

// Fit recognises this prefix, which TextWithEstimate and WritingText both write, and drops it when
// the line is too narrow.
constexpr std::string_view kLabel = "vortane-render: ";
constexpr std::string_view kSeparator = ", ";

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The "about ... left" part that TextWithEstimate appends; Fit drops other parts before it.
bool IsEstimate(std::string_view part)
{
    return part.starts_with("about ") && EndsWith(part, " left");
}

// The length of a leading percentage ("42%"), 0 when the part does not start with one.
std::size_t PercentageLength(std::string_view part)
{
    std::size_t digits = 0;
    while (digits < part.size() && part[digits] >= '0' && part[digits] <= '9') {
        ++digits;
    }
    // At least one digit followed by '%': "42% of rows" gives 3, while "42" and "%x" give 0.
    return digits > 0 && digits < part.size() && part[digits] == '%' ? digits + 1 : 0;
}

}  // namespace

ProgressLine::ProgressLine(std::FILE* stream, Clock::time_point start)
    : stream_(stream), start_(start), lastDrawn_(start)
{
}

ProgressLine::~ProgressLine()
{
    // Leaves no half-drawn progress text on the terminal once the line goes away.
    Erase();
}

std::string ProgressLine::Text(int done, int total, double elapsedSeconds, const char* unit)
{
    std::optional<double> left;
    if (done > 0) {
        // Linear estimate from the rate so far: 25 of 100 done in 30 s gives 30 * 75 / 25 = 90 s
        // left. Nothing while done is 0, which would divide by zero.
        left = elapsedSeconds * (total - done) / done;
    }
    return TextWithEstimate(done, total, elapsedSeconds, left, unit);
}

std::string ProgressLine::TextWithEstimate(int done, int total, double elapsedSeconds, std::optional<double> secondsLeft,
                                           const char* unit)
{
    // 100LL keeps 100 * done from overflowing int; 1 of 3 gives 33, and a total of 0 shows 100%.
    const int percent = total > 0 ? static_cast<int>(100LL * done / total) : 100;
    std::string text = "vortane-render: " + std::to_string(percent) + "% of " + unit + ", " + Duration(elapsedSeconds) +
                       " elapsed";
    // The estimate appears only strictly between the start and the end.
    if (secondsLeft && done > 0 && done < total) {
        text += ", about " + Duration(*secondsLeft) + " left";
    }
    return text;
}

void ProgressLine::Update(int done, int total, Clock::time_point now)
{
    // Throttled against the last draw; lastDrawn_ starts at start_, so nothing is drawn in the
    // first interval.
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
    // Measured from start_, not from the last draw: after the first interval every call draws,
    // before it none does, so a short run shows no line.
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
        // A step count, not columns, hence long long; completing replaces the percentage.
        text += std::to_string(total > 0 ? 100 * done / total : 100) + "%";
    }
    return text + ", " + Duration(elapsedSeconds) + " elapsed";
}

void ProgressLine::Erase()
{
    // Nothing on screen: no blanking is written and the shown flag is left as it is.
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
    // The ioctl fails when the stream is not a terminal, as with a file or pipe, and the text is
    // then written whole; widths of 0 or 1 are not fitted either.
    if (::ioctl(fileno(stream_), TIOCGWINSZ, &size) == 0 && size.ws_col > 1) {
        text = Fit(full, size.ws_col);
    }
    // A shorter text than the last one is padded so no tail of the old text stays visible.
    const int padding = shownLength_ > text.size() ? static_cast<int>(shownLength_ - text.size()) : 0;
    std::fprintf(stream_, "\r%s%*s", text.c_str(), padding, "");
    std::fflush(stream_);
    shownLength_ = text.size() + static_cast<std::size_t>(padding);
    SetProgressLineShown(true);
}

std::string ProgressLine::Fit(const std::string& text, std::size_t columns)
{
    // One column is kept free so the cursor does not wrap.
    const std::size_t room = columns > 0 ? columns - 1 : 0;
    if (text.size() <= room) {
        return text;
    }
    std::string_view rest = text;
    bool label = rest.starts_with(kLabel);
    if (label) {
        rest.remove_prefix(kLabel.size());
    }
    std::vector<std::string> parts;
    // "<=" lets an empty rest, or a trailing separator, give one empty part.
    for (std::size_t at = 0; at <= rest.size();) {
        const std::size_t end = std::min(rest.find(kSeparator, at), rest.size());
        parts.emplace_back(rest.substr(at, end - at));
        at = end + kSeparator.size();
    }
    const auto joined = [&] {
        std::string line = label ? std::string(kLabel) : std::string();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            line += (i > 0 ? std::string(kSeparator) : std::string()) + parts[i];
        }
        return line;
    };
    const auto fits = [&] { return joined().size() <= room; };
    const auto dropWhere = [&](const auto& which) {
        for (auto at = parts.begin(); at != parts.end() && !fits();) {
            at = which(*at) ? parts.erase(at) : at + 1;
        }
    };
    // Shortening order: the elapsed time, then the label, then percentages cut to "42%", then
    // other parts except the estimate, then percentages, and last a plain cut. Example at 30
    // columns, room 29: "vortane-render: 42% of rows, 1.5 s elapsed, about 2.0 s left" (60) loses
    // its elapsed part (45), then its label, and "42% of rows, about 2.0 s left" (29) fits.
    dropWhere([](const std::string& part) { return EndsWith(part, " elapsed"); });
    if (!fits()) {
        label = false;
    }
    for (auto& part : parts) {
        // fits() is asked for each part, so cutting stops as soon as the line fits.
        if (const std::size_t length = PercentageLength(part); length > 0 && !fits()) {
            part.resize(length);
        }
    }
    dropWhere([](const std::string& part) { return !IsEstimate(part) && PercentageLength(part) == 0; });
    dropWhere([](const std::string& part) { return PercentageLength(part) > 0; });
    std::string line = joined();
    if (line.size() > room) {
        // Last resort: the cut may fall in the middle of a part.
        line.resize(room);
    }
    return line;
}

std::string ProgressLine::Duration(double seconds)
{
    char text[32];
    // Under a minute, one decimal ("12.3 s"); otherwise whole seconds rounded: 125.4 gives "2 min
    // 05 s".
    if (seconds < 60) {
        std::snprintf(text, sizeof text, "%.1f s", seconds);
    } else {
        const long whole = std::lround(seconds);
        std::snprintf(text, sizeof text, "%ld min %02ld s", whole / 60, whole % 60);
    }
    return text;
}


}  // namespace vortane
