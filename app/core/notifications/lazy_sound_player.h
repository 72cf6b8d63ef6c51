#pragma once

#include "core/notifications/sound_player.h"

#include <QString>
#include <QUrl>

#include <memory>

class QLibrary;

// SoundPlayer that loads the audio module (korvane_sound, which alone links Qt Multimedia and its
// audio stack) the first time a sound is configured or played, so that starting the application
// loads none of it. A module that cannot be loaded makes both calls fail with the reason.
class LazySoundPlayer final : public SoundPlayer {
  public:
    // The name of the factory the module exports: SoundPlayer* (const QUrl& source).
    static constexpr const char* kFactorySymbol = "korvane_create_sound_player";

    LazySoundPlayer(QUrl source, QString modulePath);
    ~LazySoundPlayer() override;

    // The module beside the binary that holds this code (the application library).
    static QString moduleBesideThisBinary();

    bool configure(QString* error) override;
    bool replay(QString* error) override;

    bool isLoaded() const { return player_ != nullptr; }

  private:
    bool load(QString* error);

    QUrl source_;
    QString modulePath_;
    std::unique_ptr<QLibrary> library_;
    std::unique_ptr<SoundPlayer> player_;
    QString loadError_;  // the first failure, answered again without retrying the load
};
