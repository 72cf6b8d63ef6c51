/*
 * Reads the standard library's system clock, cut to whole microseconds, and its steady clock for
 * intervals.
 */
#include "core/time/system_clock.h"

std::chrono::microseconds SystemClock::sinceEpoch() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
}

std::chrono::nanoseconds SystemClock::monotonic() const {
    return std::chrono::steady_clock::now().time_since_epoch();
}
