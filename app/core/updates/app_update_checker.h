#pragma once

#include "core/errors/result.h"
#include "core/storage/preferences.h"
#include "core/updates/app_update_service.h"

#include <QCoroTask>

#include <memory>

// Decides whether a release should be announced now: newer than this build, with a version, and
// not the one already announced (compared exactly).
class AppUpdateChecker {
  public:
    static constexpr const char* kNotifiedVersionKey = "app_update_notified_version";

    AppUpdateChecker(std::shared_ptr<AppUpdateService> service,
                     std::shared_ptr<Preferences> preferences)
        : service_(std::move(service)), preferences_(std::move(preferences)) {}

    QCoro::Task<ApiResult<std::optional<AppUpdateInfo>>> pendingUpdate();
    QCoro::Task<Result<void>> markNotified(QString version);

  private:
    std::shared_ptr<AppUpdateService> service_;
    std::shared_ptr<Preferences> preferences_;
};
