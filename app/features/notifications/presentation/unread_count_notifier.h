#pragma once

#include "core/providers/state_notifier.h"
#include "features/notifications/presentation/notification_notifier.h"

#include <memory>

// The unread notification count alone, for those who only show it (the header's bell): its
// listeners hear only when that number changes.
class UnreadCountNotifier : public StateNotifier<int> {
  public:
    explicit UnreadCountNotifier(const std::shared_ptr<NotificationNotifier>& notifications)
        : StateNotifier<int>(notifications->state().unreadCount),
          subscription_(notifications->listen(
              [this](const NotificationState& state) { setState(state.unreadCount); })) {}

  private:
    Subscription subscription_;
};
