#pragma once

#include "core/logging/app_logger.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>

// Requests in flight, counted from the client's own request and answer log lines: a page has its
// answers once none is in flight and none started or ended for a while.
class RequestWatch {
  public:
    RequestWatch() {
        previous_ = AppLogger::instance().setSink([this](QByteArrayView line) {
            const QByteArray text = line.toByteArray();
            if (text.contains("[API] \xE2\x86\x92 ")) {  // "→ GET /path"
                ++inFlight_;
                lastChange_ = clock_.nsecsElapsed();
            } else if (text.contains("[API] \xE2\x86\x90 ") ||  // "← GET /path → 200"
                       text.contains("[API] \xE2\x9C\x95 ")) {  // "✕ GET /path → ERROR"
                inFlight_ = std::max(0, inFlight_ - 1);
                lastChange_ = clock_.nsecsElapsed();
            }
        });
        clock_.start();
    }
    ~RequestWatch() { AppLogger::instance().setSink(previous_); }
    RequestWatch(const RequestWatch&) = delete;
    RequestWatch& operator=(const RequestWatch&) = delete;

    int inFlight() const { return inFlight_; }
    qint64 lastChangeNs() const { return lastChange_; }
    qint64 nowNs() const { return clock_.nsecsElapsed(); }

  private:
    AppLogger::Sink previous_;
    QElapsedTimer clock_;
    int inFlight_ = 0;
    qint64 lastChange_ = 0;
};
