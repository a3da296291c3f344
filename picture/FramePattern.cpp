// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "FramePattern.h"

namespace vortane {

namespace {

// The largest N in "%0Nd". Only one digit is read, so 9 is also the most that digit can hold.
constexpr int kMaxPadding = 9;

}  // namespace

std::optional<FramePattern> FramePattern::Parse(const QString& name)
{
    const qsizetype percent = name.indexOf(QLatin1Char('%'));
    if (percent < 0 || name.indexOf(QLatin1Char('%'), percent + 1) >= 0) {
        return std::nullopt;  // no field, or a second '%' of any kind
    }
    FramePattern pattern;
    qsizetype at = percent + 1;
    if (at < name.size() && name[at] == QLatin1Char('0')) {
        ++at;
        // A '0' must be followed by exactly one digit from 1 to 9. "%0d" and "%00d" fail here, and
        // "%012d" fails at the 'd' check below, because the '2' stands where 'd' must be.
        if (at >= name.size() || name[at] < QLatin1Char('1') || name[at] > QLatin1Char('0' + kMaxPadding)) {
            return std::nullopt;
        }
        pattern.width_ = name[at].unicode() - '0';
        ++at;
    }
    if (at >= name.size() || name[at] != QLatin1Char('d')) {
        return std::nullopt;
    }
    // For "frame%05d.png": prefix "frame", width 5, suffix ".png".
    pattern.prefix_ = name.left(percent);
    pattern.suffix_ = name.mid(at + 1);
    return pattern;
}

QString FramePattern::Name(int index) const
{
    // A field width of width_ pads with zeros to at least that many digits. Frame 42 at width 5
    // gives "00042". Width 0 leaves the number unpadded.
    return prefix_ + QStringLiteral("%1").arg(index, width_, 10, QLatin1Char('0')) + suffix_;
}

QString FramePatternForm()
{
    return QStringLiteral("a file name with one frame number field, %d or %0Nd with N from 1 to 9 "
                          "(e.g. frame%05d.png), and no other '%'");
}

}  // namespace vortane
