#pragma once

#include "core/errors/result.h"
#include "core/notifications/notification_sound.h"
#include "core/providers/state_notifier.h"
#include "core/storage/preferences.h"

#include <QCoroTask>
#include <QObject>

#include <memory>

// Whether the notification sound is on (`notification_sound_enabled`, on when absent). It starts on
// and corrects itself from the stored value a moment later.
class NotificationSoundNotifier : public QObject, public StateNotifier<bool> {
    Q_OBJECT
  public:
    static constexpr const char* kPreferenceKey = "notification_sound_enabled";

    NotificationSoundNotifier(std::shared_ptr<NotificationSound> sound,
                              std::shared_ptr<Preferences> preferences);

    QCoro::Task<Result<void>> setEnabled(bool enabled);

  Q_SIGNALS:
    void loadFinished();

  private:
    QCoro::Task<void> load();

    std::shared_ptr<NotificationSound> sound_;
    std::shared_ptr<Preferences> preferences_;
};
