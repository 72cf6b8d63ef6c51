#pragma once

#include <QString>

class Clock;

// The time stamps stored in the local database: local wall-clock time without a zone, to the
// millisecond, with three more digits only when the microseconds are not zero
// ("2024-03-05T14:07:09.123" or "2024-03-05T14:07:09.123456"). Stamps of one machine sort as text.
class LocalStamp {
  public:
    static QString format(qint64 microsSinceEpoch);
    // The clock's wall time, to the microsecond.
    static QString now(const Clock& clock);
};
