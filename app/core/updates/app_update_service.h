#pragma once

#include "core/network/api_client.h"
#include "core/updates/app_update_info.h"

#include <QCoroTask>

#include <memory>
#include <optional>

// Reads the server's manifest of the latest release.
class AppUpdateService {
  public:
    explicit AppUpdateService(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // None when the answer's "data" is not an object; the client's error when the call failed.
    QCoro::Task<ApiResult<std::optional<AppUpdateInfo>>> fetchLatest();

  private:
    std::shared_ptr<ApiClient> client_;
};
