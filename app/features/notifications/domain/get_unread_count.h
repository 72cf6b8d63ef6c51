#pragma once

#include "features/notifications/domain/notification_repository.h"

#include <memory>

// Reads the signed-in user's unread notification count.
class GetUnreadCount {
  public:
    explicit GetUnreadCount(std::shared_ptr<NotificationRepository> repository)
        : repository_(std::move(repository)) {}

    QCoro::Task<Result<int>> call() { return repository_->getUnreadCount(); }

  private:
    std::shared_ptr<NotificationRepository> repository_;
};
