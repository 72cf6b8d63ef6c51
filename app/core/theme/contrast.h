#pragma once

#include <QColor>

// Contrast as the web's accessibility guidelines measure it: 1 (none) to 21 (black on white).
// Body text needs 4.5, large text (18 px, or 14 px bold) 3.
namespace Contrast {

inline constexpr double kBodyText = 4.5;
inline constexpr double kLargeText = 3.0;

double ratio(const QColor& a, const QColor& b);

// `ink` made as little darker (on a light background) or lighter (on a dark one) as it takes to
// reach `wanted` against `background`, keeping its hue. An ink that already reads stays as it is.
QColor readable(const QColor& ink, const QColor& background, double wanted = kBodyText);

// `top` laid over an opaque `bottom` at its own alpha.
QColor over(const QColor& top, const QColor& bottom);

}  // namespace Contrast
