#pragma once

#include "core/time/clock.h"

#include <mutex>

// A clock that moves only when told to, for tests and the fake server. Readings may be taken from
// any thread.
class FixedClock final : public Clock {
  public:
    // Starts at `start` (local time, to the millisecond), with the monotonic reading at 0.
    explicit FixedClock(const QDateTime& start);

    std::chrono::microseconds sinceEpoch() const override;
    std::chrono::nanoseconds monotonic() const override;

    // Sets the wall clock, as a change of the system time would: the monotonic reading stays.
    void setNow(const QDateTime& at);
    // Lets time pass: both readings move forward by `by` (never negative).
    void advance(std::chrono::microseconds by);

  private:
    mutable std::mutex mutex_;
    std::chrono::microseconds sinceEpoch_;
    std::chrono::nanoseconds monotonic_{0};
};
