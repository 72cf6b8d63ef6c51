/*
 * Asks the API for the latest release and unwraps the "data" object; a failed call keeps its
 * error, which callers can tell from an answer without a release.
 */
#include "core/updates/app_update_service.h"

QCoro::Task<ApiResult<std::optional<AppUpdateInfo>>> AppUpdateService::fetchLatest() {
    auto client = client_;
    ApiResult<ApiResponse> response = co_await client->get(QStringLiteral("/app/version"));
    if (!response) {
        co_return tl::unexpected(response.error());
    }
    const JsonValue data = response->body["data"];
    if (!data.isObject()) {
        co_return std::optional<AppUpdateInfo>();
    }
    co_return std::optional<AppUpdateInfo>(AppUpdateInfo::fromJson(data));
}
