// The audio module's one entry: LazySoundPlayer resolves it by name after loading the module.
#include "core/notifications/sound_effect_player.h"

extern "C" __attribute__((visibility("default"))) SoundPlayer* korvane_create_sound_player(
    const QUrl& source) {
    return new SoundEffectPlayer(source);
}
