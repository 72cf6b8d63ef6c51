#pragma once

#include "core/providers/state_notifier.h"
#include "features/messagerie/presentation/appel_state.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AppelRepository;

// Holds the call state and looks for an incoming call every few seconds while the user is idle
// and the application is in use. The check outlives the shell that started it.
class AppelNotifier : public QObject, public StateNotifier<AppelState> {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kCheckInterval = std::chrono::seconds(4);

    using UserIdSource = std::function<std::optional<int>()>;
    using ActiveTest = std::function<bool()>;

    // `isApplicationActive` defaults to the application being active (or not reported yet).
    AppelNotifier(std::shared_ptr<AppelRepository> repository, UserIdSource currentUserId,
                  ActiveTest isApplicationActive = {},
                  std::chrono::milliseconds checkInterval = kCheckInterval,
                  QObject* parent = nullptr);
    ~AppelNotifier() override;

    // Takes the signed-in user's id and starts the check; calling it again changes nothing.
    void init();

    std::optional<int> userId() const { return userId_; }
    bool isChecking() const { return timer_.isActive(); }

  private:
    void onTick();
    QCoro::Task<void> checkIncoming();

    std::shared_ptr<AppelRepository> repository_;
    UserIdSource currentUserId_;
    ActiveTest isApplicationActive_;
    std::optional<int> userId_;
    QTimer timer_;
    bool inFlight_ = false;
};
