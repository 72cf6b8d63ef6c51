/*
 * Writes the time with milliseconds, then three literal zeros for microseconds.
 */
#include "support/fake_server/fake_clock.h"

QString FakeClock::stamp() const {
    return now_.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"));
}
