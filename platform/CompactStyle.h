// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QProxyStyle>

namespace vortane {

// The application's style with check boxes and radio buttons that keep their caption close
// to the mark, so that captions fit the narrow boxes of the window's layout.
class CompactStyle final : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr int kLabelSpacing = 4;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

}  // namespace vortane
