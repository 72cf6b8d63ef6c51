#include "core/notifications/notification_sound.h"

#include <QDebug>
#include <QElapsedTimer>

NotificationSound::NotificationSound(std::unique_ptr<SoundPlayer> player, Clock clock)
    : player_(std::move(player)), clock_(std::move(clock)) {}

NotificationSound::Clock NotificationSound::monotonicClock() {
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] {
        return timer->elapsed();
    };
}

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
    const qint64 now = clock_();
    if (lastPlayed_ && now - *lastPlayed_ < kSpacingMs) {
        return;
    }
    lastPlayed_ = now;  // before trying: a failed attempt also counts for the spacing
    QString error;
    if (!ensureReady(&error) || !player_->replay(&error)) {
        qDebug().noquote() << QStringLiteral("NotificationSound indisponible : ") + error;
    }
}
