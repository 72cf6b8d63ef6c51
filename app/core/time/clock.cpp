#include "core/time/clock.h"

QDateTime Clock::now() const {
    // Floor, not truncation, so that a reading before 1970 stays in its own millisecond.
    const auto millis = std::chrono::floor<std::chrono::milliseconds>(sinceEpoch());
    return QDateTime::fromMSecsSinceEpoch(millis.count(), Qt::LocalTime);
}
