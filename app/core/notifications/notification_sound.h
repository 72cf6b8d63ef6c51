#pragma once

#include "core/notifications/sound_player.h"

#include <chrono>
#include <memory>
#include <optional>

class Clock;

// The short sound the shell plays when an unread count rises: only while enabled, and at most once
// every 1.2 s. The spacing is measured on the clock's monotonic reading, so setting the system
// clock back cannot mute it; a failed attempt counts for the spacing too.
class NotificationSound {
  public:
    static constexpr std::chrono::milliseconds kSpacing{1200};

    NotificationSound(std::unique_ptr<SoundPlayer> player, std::shared_ptr<const Clock> clock);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Prepares the player so the first real sound is not delayed. Never fails.
    void warmUp();
    // Plays the sound, or skips it (disabled, too soon). Never fails; problems go to the debug
    // output.
    void play();

  private:
    bool ensureReady(QString* error);

    std::unique_ptr<SoundPlayer> player_;
    std::shared_ptr<const Clock> clock_;
    bool enabled_ = true;
    bool ready_ = false;
    std::optional<std::chrono::nanoseconds> lastPlayed_;
};
