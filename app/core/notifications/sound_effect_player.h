/*
 * Declares a sound player that owns its effect object, which stays null until it is configured,
 * and keeps the source to load into it.
 */
#pragma once

#include "core/notifications/sound_player.h"

#include <QUrl>

#include <memory>

class QSoundEffect;

// SoundPlayer over Qt Multimedia's low-latency effect player.
class SoundEffectPlayer final : public SoundPlayer {
  public:
    explicit SoundEffectPlayer(QUrl source);
    ~SoundEffectPlayer() override;

    bool configure(QString* error) override;
    bool replay(QString* error) override;

  private:
    QUrl source_;
    std::unique_ptr<QSoundEffect> effect_;
};
