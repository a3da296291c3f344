// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QString>
#include <optional>

namespace vortane {

// A file name with one frame-number field, as image-sequence tools take it: "%d" (the number
// as it is) or "%0Nd" with N from 1 to 9 (zero-padded to at least N digits). Every other '%'
// (another conversion, a flag, "%%", a second field) makes the name unusable.
class FramePattern {
public:
    // The pattern, or nothing when the name is not one.
    static std::optional<FramePattern> Parse(const QString& name);

    // The name of frame `index`.
    QString Name(int index) const;

    // The name with the field taken out ("frame%05d.png" -> "frame.png").
    QString WithoutField() const { return prefix_ + suffix_; }

private:
    QString prefix_;
    QString suffix_;
    int width_ = 0;  // 0: no padding
};

// The accepted form, for messages.
QString FramePatternForm();

}  // namespace vortane
