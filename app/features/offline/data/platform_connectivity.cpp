#include "features/offline/data/platform_connectivity.h"

PlatformConnectivity::PlatformConnectivity(QObject* parent) : Connectivity(parent) {
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        information_ = QNetworkInformation::instance();
    }
    if (information_) {
        connect(information_, &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability reachability) {
                    Q_EMIT statusReported(isOnlineFor(reachability));
                });
    }
}

bool PlatformConnectivity::isOnline() const {
    return !information_ || isOnlineFor(information_->reachability());
}
