#pragma once

#include "core/providers/state_notifier.h"
#include "features/notifications/presentation/notification_state.h"

#include <QCoroTask>
#include <QObject>

#include <memory>

class GetUnreadCount;

// Holds the notification state. A count that cannot be read leaves the last one in place and
// says nothing: the badge is a hint, not something to report failures about.
class NotificationNotifier : public QObject, public StateNotifier<NotificationState> {
    Q_OBJECT
  public:
    explicit NotificationNotifier(std::shared_ptr<GetUnreadCount> getUnreadCount,
                                  QObject* parent = nullptr);
    ~NotificationNotifier() override;

    // The first read, by the shell's start and the notification page.
    QCoro::Task<void> initUnreadCount();
    QCoro::Task<void> refreshUnreadCount();

  private:
    std::shared_ptr<GetUnreadCount> getUnreadCount_;
};
