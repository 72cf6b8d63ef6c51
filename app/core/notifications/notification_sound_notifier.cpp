/*
 * Mirrors one stored boolean into both the observable state and the sound object: construction
 * starts an asynchronous load, and setEnabled applies a change in memory before writing it.
 */
#include "core/notifications/notification_sound_notifier.h"

#include <QPointer>

NotificationSoundNotifier::NotificationSoundNotifier(std::shared_ptr<NotificationSound> sound,
                                                     std::shared_ptr<Preferences> preferences)
    : StateNotifier<bool>(true), sound_(std::move(sound)), preferences_(std::move(preferences)) {
    load();
}

QCoro::Task<void> NotificationSoundNotifier::load() {
    // The notifier can be destroyed while the read is suspended, so this guard is tested before
    // members are used again; the local copy keeps the preferences alive meanwhile.
    QPointer<NotificationSoundNotifier> self(this);
    auto preferences = preferences_;
    const std::optional<bool> stored =
        co_await preferences->getBool(QString::fromLatin1(kPreferenceKey));
    if (!self) {
        co_return;
    }
    const bool enabled = stored.value_or(true);
    setState(enabled);
    sound_->setEnabled(enabled);
    Q_EMIT loadFinished();
}

QCoro::Task<Result<void>> NotificationSoundNotifier::setEnabled(bool enabled) {
    setState(enabled);
    sound_->setEnabled(enabled);
    auto preferences = preferences_;
    co_return co_await preferences->setBool(QString::fromLatin1(kPreferenceKey), enabled);
}
