#pragma once

#include <QDate>
#include <QDateTime>

#include <chrono>

// Where application code reads the time. Two readings: the wall clock (what the user's calendar
// says; it jumps when the system time is set) and a monotonic one (for intervals; it never goes
// back). The process's clock is `clockProvider`'s; tests fix it.
class Clock {
  public:
    virtual ~Clock() = default;

    // The wall clock, since the Unix epoch, to the microsecond.
    virtual std::chrono::microseconds sinceEpoch() const = 0;
    // A monotonic reading: only the difference between two readings means anything.
    virtual std::chrono::nanoseconds monotonic() const = 0;

    // The wall clock in local time, to the millisecond.
    QDateTime now() const;
    // Today's local date.
    QDate today() const { return now().date(); }
};
