#include "shared/shell/shell_polling.h"

#include "core/notifications/notification_sound.h"
#include "features/messagerie/presentation/appel_notifier.h"
#include "features/messagerie/presentation/messagerie_notifier.h"
#include "features/notifications/presentation/notification_notifier.h"
#include "features/offline/presentation/offline_notifier.h"

#include <QPointer>

namespace {

// Both count reads, side by side.
QCoro::Task<void> readBothCounts(std::shared_ptr<NotificationNotifier> notifications,
                                 std::shared_ptr<MessagerieNotifier> messagerie) {
    QCoro::Task<void> first = notifications->refreshUnreadCount();
    QCoro::Task<void> second = messagerie->loadNonLu();
    co_await first;
    co_await second;
}

}  // namespace

ShellPolling::ShellPolling(Services services, std::optional<Qt::ApplicationState> applicationState,
                           std::chrono::milliseconds pollInterval, QObject* parent)
    : QObject(parent), services_(std::move(services)), applicationState_(applicationState) {
    timer_.setInterval(pollInterval);
    connect(&timer_, &QTimer::timeout, this, [this] { pollRealtime(false); });
    if (services_.offline) {
        services_.offline->watch(
            this, [this](const OfflineState& state) { onOfflineState(state.isOnline); });
    }
}

ShellPolling::~ShellPolling() = default;

QCoro::Task<void> ShellPolling::start() {
    if (started_ || starting_) {
        co_return;
    }
    starting_ = true;
    QPointer<ShellPolling> self(this);
    auto notifications = services_.notifications;
    auto messagerie = services_.messagerie;
    services_.sound->warmUp();
    if (services_.loadSoundPreference) {
        services_.loadSoundPreference();
    }
    co_await notifications->initUnreadCount();
    co_await messagerie->loadNonLu();
    if (!self) {
        co_return;
    }
    lastNotifications_ = notifications->state().unreadCount;
    lastMessages_ = messagerie->state().nonLu;
    started_ = true;
    starting_ = false;
    timer_.start();
    if (services_.checkForUpdate) {
        services_.checkForUpdate();
    }
    if (services_.calls) {
        services_.calls->init();
    }
}

void ShellPolling::setApplicationState(Qt::ApplicationState state) {
    applicationState_ = state;
    if (state == Qt::ApplicationActive) {
        pollRealtime(true);
    }
}

QCoro::Task<void> ShellPolling::pollRealtime(bool refreshConversations) {
    if (!started_ || applicationState_ != Qt::ApplicationActive) {
        co_return;
    }
    if (inFlight_) {
        conversationsWanted_ = conversationsWanted_ || refreshConversations;
        co_return;
    }
    inFlight_ = true;
    conversationsWanted_ = refreshConversations;
    QPointer<ShellPolling> self(this);
    auto notifications = services_.notifications;
    auto messagerie = services_.messagerie;
    co_await readBothCounts(notifications, messagerie);
    if (!self) {
        co_return;
    }
    inFlight_ = false;
    const int notificationCount = notifications->state().unreadCount;
    const int messageCount = messagerie->state().nonLu;
    const bool rose = notificationCount > lastNotifications_ || messageCount > lastMessages_;
    lastNotifications_ = notificationCount;
    lastMessages_ = messageCount;
    if (rose) {
        services_.sound->play();
    }
    if (std::exchange(conversationsWanted_, false)) {
        co_await messagerie->refreshConversations();
    }
}

void ShellPolling::onOfflineState(bool online) {
    const std::optional<bool> previous = std::exchange(lastOnline_, online);
    if (previous && !*previous && online && services_.checkForUpdate) {
        services_.checkForUpdate();
    }
}
