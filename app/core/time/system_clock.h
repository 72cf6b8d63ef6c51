#pragma once

#include "core/time/clock.h"

// The machine's clocks: the system time and the steady clock.
class SystemClock final : public Clock {
  public:
    std::chrono::microseconds sinceEpoch() const override;
    std::chrono::nanoseconds monotonic() const override;
};
