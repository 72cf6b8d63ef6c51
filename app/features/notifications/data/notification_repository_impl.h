#pragma once

#include "features/notifications/data/notification_remote_data_source.h"
#include "features/notifications/domain/notification_repository.h"

#include <memory>

class NotificationRepositoryImpl final : public NotificationRepository {
  public:
    explicit NotificationRepositoryImpl(std::shared_ptr<NotificationRemoteDataSource> remote)
        : remote_(std::move(remote)) {}

    QCoro::Task<Result<int>> getUnreadCount() override;
    QCoro::Task<Result<void>> registerDeviceToken(QString token, QString plateforme) override;
    QCoro::Task<Result<void>> unregisterDeviceToken(QString token) override;

  private:
    std::shared_ptr<NotificationRemoteDataSource> remote_;
};
