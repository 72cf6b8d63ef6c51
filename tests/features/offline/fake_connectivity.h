#pragma once

#include "features/offline/domain/connectivity.h"

// Connectivity that a test sets and reports by hand.
class FakeConnectivity final : public Connectivity {
  public:
    explicit FakeConnectivity(bool online = true) : online_(online) {}

    bool isOnline() const override { return online_; }

    // Changes the answer of isOnline without a report (the platform has not said so yet).
    void setOnline(bool online) { online_ = online; }
    // Changes it and reports it, as the platform does.
    void report(bool online) {
        online_ = online;
        Q_EMIT statusReported(online);
    }

  private:
    bool online_;
};
