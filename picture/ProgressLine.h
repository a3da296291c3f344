// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace vortane {

// One line on standard error that tells how far a render is: the share of columns done, the
// time elapsed and an estimate of the time left. It is redrawn in place at most ten times a
// second, first after a tenth of a second (a quick render shows nothing), and erased at the
// end. On a terminal it is cut to the terminal's width, so that it never wraps.
class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;

    explicit ProgressLine(std::FILE* stream, Clock::time_point start = Clock::now());
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine();

    // After each column; draws only when the last drawing is a tenth of a second old.
    void Update(int done, int total, Clock::time_point now = Clock::now());
    // The same with a text of the caller's making, given the seconds elapsed.
    void UpdateWith(const std::function<std::string(double elapsedSeconds)>& text, Clock::time_point now = Clock::now());
    // Draws now, however recently the line was drawn, unless the render is younger than a tenth
    // of a second (a quick render shows nothing): for a step that is about to take a while.
    void Show(const std::function<std::string(double elapsedSeconds)>& text, Clock::time_point now = Clock::now());
    // Blanks the line out and puts the cursor back at its start, if anything was drawn.
    void Erase();

    // The text for a state, e.g. "vortane-render: 42% of columns, 3.1 s elapsed, about 4.3 s left".
    // `unit` names what is counted ("rows" for a supersampled picture, drawn in bands of rows).
    static std::string Text(int done, int total, double elapsedSeconds, const char* unit = "columns");
    // The same with the estimate given (SecondsLeft), none when it is empty or the work is done.
    static std::string TextWithEstimate(int done, int total, double elapsedSeconds, std::optional<double> secondsLeft,
                                        const char* unit = "columns");
    // The writing after the last column: "vortane-render: writing poster.png, 40%, 3.1 s elapsed",
    // then "vortane-render: writing poster.png, completing the file, 3.1 s elapsed".
    static std::string WritingText(const std::string& name, long long done, long long total, bool completing,
                                   double elapsedSeconds);
    // "12.3 s" below a minute, "4 min 05 s" above.
    static std::string Duration(double seconds);

    // The text made to fit in `columns` - 1 columns, so that a terminal that wide never wraps
    // it, keeping the estimate ("about ... left") longest. A text is the program's label
    // ("vortane-render: ") and parts between ", "; while it is too long, in this order: the
    // time elapsed goes, then the label, then the words after each percentage ("42% of
    // columns" becomes "42%"), then the other parts from the first, then the percentages; what
    // is left is then cut at its end.
    static std::string Fit(const std::string& text, std::size_t columns);

private:
    void Write(const std::string& text);

    std::FILE* stream_;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
    std::size_t shownLength_ = 0;
};

}  // namespace vortane
