#pragma once

#include "core/network/api_client.h"

#include <memory>

// The notification calls of the API server.
class NotificationRemoteDataSource {
  public:
    explicit NotificationRemoteDataSource(std::shared_ptr<ApiClient> client)
        : client_(std::move(client)) {}

    QCoro::Task<ApiResult<ApiResponse>> getUnreadCount();
    QCoro::Task<ApiResult<ApiResponse>> registerDeviceToken(QString token, QString plateforme);
    QCoro::Task<ApiResult<ApiResponse>> unregisterDeviceToken(QString token);

  private:
    std::shared_ptr<ApiClient> client_;
};
