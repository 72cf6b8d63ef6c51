/*
 * Fetches the latest release and drops it when it is not newer or was already announced.
 * pendingUpdate() records nothing itself: the caller follows it with markNotified(), or the same
 * release would be returned next time.
 */
#include "core/updates/app_update_checker.h"

#include "core/updates/app_version.h"

QCoro::Task<ApiResult<std::optional<AppUpdateInfo>>> AppUpdateChecker::pendingUpdate() {
    // Copies of the shared pointers keep both objects alive across the waits, even if the checker
    // goes away.
    auto service = service_;
    auto preferences = preferences_;
    ApiResult<std::optional<AppUpdateInfo>> latest = co_await service->fetchLatest();
    if (!latest) {
        co_return tl::unexpected(latest.error());
    }
    const std::optional<AppUpdateInfo> info = *latest;
    if (!info || info->version.isEmpty() || !isNewerAppVersion(info->version)) {
        co_return std::optional<AppUpdateInfo>();
    }
    const std::optional<QString> notified =
        co_await preferences->getString(QString::fromLatin1(kNotifiedVersionKey));
    if (notified == info->version) {
        co_return std::optional<AppUpdateInfo>();
    }
    co_return info;
}

QCoro::Task<Result<void>> AppUpdateChecker::markNotified(QString version) {
    auto preferences = preferences_;
    co_return co_await preferences->setString(QString::fromLatin1(kNotifiedVersionKey), version);
}
