/*
 * Checks how a reachability reported by Qt becomes online or offline: Disconnected alone gives
 * offline, while Unknown, Local and Site count as online.
 */
#include "features/offline/data/platform_connectivity.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformConnectivity, OnlyADisconnectedReportMeansOffline) {
    using R = QNetworkInformation::Reachability;
    EXPECT_FALSE(PlatformConnectivity::isOnlineFor(R::Disconnected));
    for (R r : {R::Unknown, R::Local, R::Site, R::Online}) {
        EXPECT_TRUE(PlatformConnectivity::isOnlineFor(r)) << static_cast<int>(r);
    }
}

}  // namespace
