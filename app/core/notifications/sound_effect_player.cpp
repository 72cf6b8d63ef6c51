/*
 * Plays one source through a QSoundEffect that is made on the first configure or replay and reused
 * afterwards, with failures read from its status.
 */
#include "core/notifications/sound_effect_player.h"

#include <QSoundEffect>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initSoundResources() {
    Q_INIT_RESOURCE(sounds);
}

SoundEffectPlayer::SoundEffectPlayer(QUrl source) : source_(std::move(source)) {
    initSoundResources();
}

// Defined where QSoundEffect is a complete type: the header only declares it, and unique_ptr needs
// the full type to delete it.
SoundEffectPlayer::~SoundEffectPlayer() = default;

bool SoundEffectPlayer::configure(QString* error) {
    if (!effect_) {
        effect_ = std::make_unique<QSoundEffect>();
        effect_->setSource(source_);
    }
    effect_->setLoopCount(1);
    effect_->setVolume(0.9f);
    // Only the Error status fails, so a source that is still loading counts as configured.
    if (effect_->status() == QSoundEffect::Error) {
        if (error) {
            *error = QStringLiteral("lecture impossible de %1").arg(source_.toString());
        }
        return false;
    }
    return true;
}

bool SoundEffectPlayer::replay(QString* error) {
    if (!effect_ && !configure(error)) {
        return false;
    }
    effect_->stop();
    effect_->play();
    if (effect_->status() == QSoundEffect::Error) {
        if (error) {
            *error = QStringLiteral("lecture impossible de %1").arg(source_.toString());
        }
        return false;
    }
    return true;
}
