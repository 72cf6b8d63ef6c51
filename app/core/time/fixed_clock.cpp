/*
 * Keeps two stored readings that change only through setNow() and advance(). One mutex guards
 * both, so readers on other threads never meet a half-written value.
 */
#include "core/time/fixed_clock.h"

namespace {

std::chrono::microseconds microsOf(const QDateTime& at) {
    // Widening to microseconds is exact: 5 ms becomes 5000.
    return std::chrono::milliseconds(at.toMSecsSinceEpoch());
}

}  // namespace

FixedClock::FixedClock(const QDateTime& start) : sinceEpoch_(microsOf(start)) {}

std::chrono::microseconds FixedClock::sinceEpoch() const {
    std::lock_guard lock(mutex_);
    return sinceEpoch_;
}

std::chrono::nanoseconds FixedClock::monotonic() const {
    std::lock_guard lock(mutex_);
    return monotonic_;
}

void FixedClock::setNow(const QDateTime& at) {
    std::lock_guard lock(mutex_);
    sinceEpoch_ = microsOf(at);
}

void FixedClock::advance(std::chrono::microseconds by) {
    Q_ASSERT(by.count() >= 0);
    std::lock_guard lock(mutex_);
    // Both readings move under one lock; 5 microseconds add 5000 to the nanosecond reading.
    sinceEpoch_ += by;
    monotonic_ += by;
}
