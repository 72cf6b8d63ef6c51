#include "features/dashboard/domain/dashboard_numbers.h"

#include <cmath>
#include <limits>

namespace {

// A whole real as a 64-bit integer, clamped to the range.
qint64 clampedWhole(double whole) {
    if (!std::isfinite(whole)) {
        return 0;
    }
    // 2^63, exactly: the first real past the largest 64-bit integer; -2^63 is the smallest.
    constexpr double kTwoToThe63 = 9223372036854775808.0;
    if (whole >= kTwoToThe63) {
        return std::numeric_limits<qint64>::max();
    }
    if (whole <= -kTwoToThe63) {
        return std::numeric_limits<qint64>::min();
    }
    return static_cast<qint64>(whole);
}

}  // namespace

qint64 DashboardNumbers::truncated(double value) {
    return clampedWhole(std::trunc(value));
}

qint64 DashboardNumbers::rounded(double value) {
    return clampedWhole(std::round(value));
}
