#pragma once

#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AppelNotifier;
class MessagerieNotifier;
class NotificationNotifier;
class NotificationSound;
class OfflineNotifier;

// What keeps the signed-in application current while the shell is shown: after the shell's first
// frame it reads both unread counts, then polls them every 10 s while the application is active,
// rings once when either count rises, refreshes counts and conversations when the application
// becomes active again, and asks for the update check at start and whenever the connection comes
// back. One instance per shell session; destroying it stops everything it started except the
// incoming-call check, which belongs to the call state.
class ShellPolling : public QObject {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kPollInterval = std::chrono::seconds(10);

    struct Services {
        std::shared_ptr<NotificationNotifier> notifications;
        std::shared_ptr<MessagerieNotifier> messagerie;
        std::shared_ptr<NotificationSound> sound;
        // Loads the sound preference into the sound before any count can rise.
        std::function<void()> loadSoundPreference;
        std::shared_ptr<AppelNotifier> calls;
        std::shared_ptr<OfflineNotifier> offline;
        // Runs the update check without waiting for it.
        std::function<void()> checkForUpdate;
    };

    // `applicationState` is the last state the platform reported; none yet skips polls.
    ShellPolling(Services services, std::optional<Qt::ApplicationState> applicationState,
                 std::chrono::milliseconds pollInterval = kPollInterval, QObject* parent = nullptr);
    ~ShellPolling() override;

    // The start sequence; runs once, later calls do nothing.
    QCoro::Task<void> start();
    // A new lifecycle state from the platform: becoming active polls at once, with conversations.
    void setApplicationState(Qt::ApplicationState state);
    // One poll of both counts. A poll asked for while another is still waiting for the server
    // does not start; its conversation refresh, if asked for, follows the running one.
    QCoro::Task<void> pollRealtime(bool refreshConversations = false);

    bool isStarted() const { return started_; }
    bool isPolling() const { return timer_.isActive(); }
    int lastNotificationCount() const { return lastNotifications_; }
    int lastMessageCount() const { return lastMessages_; }

  private:
    void onOfflineState(bool online);

    Services services_;
    std::optional<Qt::ApplicationState> applicationState_;
    QTimer timer_;
    int lastNotifications_ = 0;
    int lastMessages_ = 0;
    bool started_ = false;
    bool starting_ = false;
    bool inFlight_ = false;
    bool conversationsWanted_ = false;
    std::optional<bool> lastOnline_;
};
