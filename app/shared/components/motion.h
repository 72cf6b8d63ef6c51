#pragma once

#include <QEasingCurve>

#include <algorithm>

// Small helpers for timed animations: progress within a sub-interval and eased values.
namespace motion {

// Where t (0 to 1 over the whole animation) is within [begin, end], clamped to 0 … 1.
inline double interval(double t, double begin, double end) {
    return std::clamp((t - begin) / (end - begin), 0.0, 1.0);
}

inline double eased(QEasingCurve::Type type, double t) {
    return QEasingCurve(type).valueForProgress(std::clamp(t, 0.0, 1.0));
}

// The curves the design names, by those names.
constexpr auto kEaseOut = QEasingCurve::OutQuad;
constexpr auto kEaseInOut = QEasingCurve::InOutQuad;
constexpr auto kEaseOutCubic = QEasingCurve::OutCubic;
constexpr auto kEaseOutBack = QEasingCurve::OutBack;
constexpr auto kEaseInOutBack = QEasingCurve::InOutBack;
constexpr auto kEaseInOutSine = QEasingCurve::InOutSine;

}  // namespace motion
