#pragma once

#include <QRect>

#include <algorithm>

// Qt's raster engine hands fills of more than about a hundred scan lines to a thread pool. For the
// small, frequent repaints of an animated border that costs more in thread wake-ups than the
// pixels themselves, so such repaints go in bands of fewer lines, each drawn on this thread.
template <typename Paint>
void paintInBands(const QRect& rect, Paint&& paint) {
    constexpr int kBand = 64;
    for (int top = rect.top(); top <= rect.bottom(); top += kBand) {
        paint(QRect(rect.left(), top, rect.width(), std::min(kBand, rect.bottom() - top + 1)));
    }
}
