#pragma once

#include <QString>

// Plays one short sound of the application's assets. Both calls answer whether they worked and
// write the reason to `error` when they did not.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // Volume 0.9, no looping: the sound stops at its end and stays loaded.
    virtual bool configure(QString* error) = 0;
    // Cuts a sound still playing, then plays from the start.
    virtual bool replay(QString* error) = 0;
};
