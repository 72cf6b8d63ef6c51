/*
 * Plays through a SoundPlayer that is configured lazily: each attempt tries the configuration
 * again until it has succeeded once, after which it is not repeated.
 */
#include "core/notifications/notification_sound.h"

#include "core/time/clock.h"

#include <QDebug>

NotificationSound::NotificationSound(std::unique_ptr<SoundPlayer> player,
                                     std::shared_ptr<const Clock> clock)
    : player_(std::move(player)), clock_(std::move(clock)) {}

bool NotificationSound::ensureReady(QString* error) {
    if (!ready_) {
        ready_ = player_ && player_->configure(error);
    }
    return ready_;
}

void NotificationSound::warmUp() {
    ensureReady(nullptr);
}

void NotificationSound::play() {
    if (!enabled_) {
        return;
    }
    const std::chrono::nanoseconds now = clock_->monotonic();
    // The first play has no earlier time and passes; after one at 10.0 s, a call at 11.1 s is
    // dropped and one at 11.2 s goes through.
    if (lastPlayed_ && now - *lastPlayed_ < kSpacing) {
        return;
    }
    lastPlayed_ = now;  // before trying: a failed attempt also counts for the spacing
    QString error;
    if (!ensureReady(&error) || !player_->replay(&error)) {
        qDebug().noquote() << QStringLiteral("NotificationSound indisponible : ") + error;
    }
}
