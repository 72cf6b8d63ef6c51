#pragma once

#include <QDateTime>
#include <QString>

// The seeded world's time: fixed, so that every answer is the same from one run to the next.
class FakeClock {
  public:
    // 2026-03-02T09:00:00Z unless set.
    QDateTime now() const { return now_; }
    void set(const QDateTime& now) { now_ = now.toUTC(); }
    // now() as the server writes its stamps: "2026-03-02T09:00:00.000000Z".
    QString stamp() const;

  private:
    QDateTime now_{QDate(2026, 3, 2), QTime(9, 0), Qt::UTC};
};
