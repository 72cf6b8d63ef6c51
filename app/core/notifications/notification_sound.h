#pragma once

#include "core/notifications/sound_player.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

// The short sound the shell plays when an unread count rises: only while enabled, and at most once
// every 1.2 s. The spacing is measured on a monotonic clock, so setting the system clock back
// cannot mute it; a failed attempt counts for the spacing too.
class NotificationSound {
  public:
    using Clock = std::function<qint64()>;  // milliseconds, never going back

    static constexpr qint64 kSpacingMs = 1200;

    explicit NotificationSound(std::unique_ptr<SoundPlayer> player, Clock clock = monotonicClock());

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Prepares the player so the first real sound is not delayed. Never fails.
    void warmUp();
    // Plays the sound, or skips it (disabled, too soon). Never fails; problems go to the debug
    // output.
    void play();

    static Clock monotonicClock();

  private:
    bool ensureReady(QString* error);

    std::unique_ptr<SoundPlayer> player_;
    Clock clock_;
    bool enabled_ = true;
    bool ready_ = false;
    std::optional<qint64> lastPlayed_;
};
