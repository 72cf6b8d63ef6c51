/*
 * Checks that the system clock's wall time is local and lies between two Qt readings taken around
 * it, and that a second monotonic reading is not below the first.
 */
#include "core/time/system_clock.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

TEST(SystemClock, ReadsTheLocalTimeOfTheSystemAndAMonotonicTimeThatNeverGoesBack) {
    const SystemClock clock;
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = clock.now();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    EXPECT_EQ(now.timeSpec(), Qt::LocalTime);

    const std::chrono::nanoseconds first = clock.monotonic();
    EXPECT_LE(first, clock.monotonic());
}

}  // namespace
