// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "CompactStyle.h"

namespace vortane {

int CompactStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing) {
        return kLabelSpacing;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace vortane
