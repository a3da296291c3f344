// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "GradientStrip.h"

#include <QColor>
#include <algorithm>

#include "ColourChoice.h"

namespace vortane {

QImage GradientStripImage(const Gradient& gradient, int width, int height)
{
    QImage strip(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    const GradientTable table = MakeGradientTable(gradient);
    for (int x = 0; x < strip.width(); ++x) {
        const auto entry = static_cast<std::size_t>((2 * x + 1) * kGradientEntries / (2 * strip.width()));
        const QRgb rgb = ToQRgb(table[entry]);
        for (int y = 0; y < strip.height(); ++y) {
            strip.setPixel(x, y, rgb);
        }
    }
    return strip;
}

QString ColourCode(Colour colour)
{
    const auto hex = [](std::uint8_t code) { return QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper(); };
    return QLatin1Char('#') + hex(RedOf(colour)) + hex(GreenOf(colour)) + hex(BlueOf(colour));
}

QString StopPositionText(std::uint32_t position)
{
    // Millionths to 1/65536 as the reader rounds: to nearest, ties up.
    const auto back = [](std::int64_t micro) { return (micro * kStopOne * 2 + kMicro) / (2 * kMicro); };
    for (std::int64_t unit = kMicro / 10; unit >= 1; unit /= 10) {
        // The nearest multiple of the unit, and its neighbours (rounding may favour either).
        const std::int64_t nearest = (static_cast<std::int64_t>(position) * kMicro / kStopOne + unit / 2) / unit * unit;
        for (const std::int64_t micro : {nearest, nearest - unit, nearest + unit}) {
            if (micro >= 0 && micro <= kMicro && back(micro) == position) {
                return QString::fromStdString(MicroText(micro));
            }
        }
    }
    // Every 1/65536 has a millionth that reads back to it (a millionth is less than half of it).
    return QString::fromStdString(MicroText((static_cast<std::int64_t>(position) * kMicro * 2 + kStopOne) / (2 * kStopOne)));
}

QString GradientFileText(const Gradient& gradient)
{
    // The name as a comment the reader takes: printable ASCII only.
    QString name = QString::fromStdString(gradient.name);
    for (QChar& ch : name) {
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7E) {
            ch = QLatin1Char('?');
        }
    }
    QString text = QStringLiteral("# %1\n").arg(name);
    for (const GradientStop& stop : gradient.stops) {
        text += QStringLiteral("%1 %2\n").arg(StopPositionText(stop.position), ColourCode(stop.colour));
    }
    return text;
}

}  // namespace vortane
