#pragma once

#include "features/offline/domain/connectivity.h"

#include <QNetworkInformation>
#include <QPointer>

// The platform's reachability report. Without a back end that reports reachability the device is
// taken to be online, so nothing is ever queued for want of knowing.
class PlatformConnectivity final : public Connectivity {
    Q_OBJECT
  public:
    explicit PlatformConnectivity(QObject* parent = nullptr);

    bool isOnline() const override;

    static bool isOnlineFor(QNetworkInformation::Reachability reachability) {
        return reachability != QNetworkInformation::Reachability::Disconnected;
    }

  private:
    QPointer<QNetworkInformation> information_;
};
