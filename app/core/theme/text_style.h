#pragma once

#include <QFont>

// One step of the type scale. Family is always Inter; sizes and letter spacing are logical pixels,
// the line height a multiple of the size.
struct TextStyle {
    int size = 14;
    int weight = 400;  // 100–900
    double lineHeight = 1.0;
    double letterSpacing = 0.0;

    int lineHeightPixels() const;
    QFont font() const;

    bool operator==(const TextStyle&) const = default;
};
