// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "WindowFonts.h"

#include <QFontMetrics>
#include <algorithm>
#include <map>
#include <utility>

namespace vortane {

namespace {

QFont MakeFont(const char* family, int pixelHeight, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(std::max(pixelHeight, 1));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

QFont FitCell(int cellHeight, bool bold)
{
    QFont best = SansFont(1, bold);
    for (int size = 1; size <= cellHeight; ++size) {
        QFont candidate = SansFont(size, bold);
        if (QFontMetrics(candidate).height() > cellHeight) {
            break;
        }
        best = candidate;
    }
    return best;
}

}  // namespace

QFont SansFont(int pixelHeight, bool bold)
{
    return MakeFont(kSansFamily, pixelHeight, bold);
}

QFont SerifFont(int pixelHeight, bool bold)
{
    return MakeFont(kSerifFamily, pixelHeight, bold);
}

QFont CanvasFont(int cellHeight, bool bold)
{
    // Fitting a cell measures several sizes; the renderers ask for the same two or three
    // cells again at every read-out, so remember the answers.
    static std::map<std::pair<int, bool>, QFont> cache;
    const int cell = std::max(cellHeight, kSmallestCanvasCell);
    const auto key = std::make_pair(cell, bold);
    auto found = cache.find(key);
    if (found == cache.end()) {
        found = cache.emplace(key, FitCell(cell, bold)).first;
    }
    return found->second;
}

}  // namespace vortane
