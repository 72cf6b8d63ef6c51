#include "features/notifications/presentation/notification_notifier.h"

#include "features/notifications/domain/get_unread_count.h"

#include <QPointer>

NotificationNotifier::NotificationNotifier(std::shared_ptr<GetUnreadCount> getUnreadCount,
                                           QObject* parent)
    : QObject(parent),
      StateNotifier<NotificationState>(NotificationState{}),
      getUnreadCount_(std::move(getUnreadCount)) {}

NotificationNotifier::~NotificationNotifier() = default;

QCoro::Task<void> NotificationNotifier::initUnreadCount() {
    co_await refreshUnreadCount();
}

QCoro::Task<void> NotificationNotifier::refreshUnreadCount() {
    QPointer<NotificationNotifier> self(this);
    auto useCase = getUnreadCount_;
    const Result<int> count = co_await useCase->call();
    if (!self || !count) {
        co_return;
    }
    const int value = *count;
    setState(state().copyWith({.unreadCount = value}));
}
