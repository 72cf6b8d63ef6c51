#include "core/database/local_stamp.h"

#include "core/time/clock.h"

#include <QDateTime>

QString LocalStamp::now(const Clock& clock) {
    return format(clock.sinceEpoch().count());
}

QString LocalStamp::format(qint64 microsSinceEpoch) {
    // QDateTime stops at milliseconds; the sub-millisecond digits are added by hand. Floor
    // division keeps stamps before 1970 right too.
    qint64 millis = microsSinceEpoch / 1000;
    qint64 micros = microsSinceEpoch % 1000;
    if (micros < 0) {
        micros += 1000;
        millis -= 1;
    }
    QString text = QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime)
                       .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    if (micros != 0) {
        text += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
    }
    return text;
}
