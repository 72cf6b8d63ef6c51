/*
 * Puts off loading the audio library until configure() or replay() is first called. Both go
 * through load(), which resolves the factory in the module, keeps the player it makes and then
 * forwards the call to it. The first failure is remembered and returned to later calls.
 */
#include "core/notifications/lazy_sound_player.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace {

using Factory = SoundPlayer* (*)(const QUrl& source);

}  // namespace

LazySoundPlayer::LazySoundPlayer(QUrl source, QString modulePath)
    : source_(std::move(source)), modulePath_(std::move(modulePath)) {}

LazySoundPlayer::~LazySoundPlayer() {
    // The player's code lives in the module: it goes first. The module itself stays mapped (Qt
    // never unloads a library it was not asked to), as audio threads may still be winding down.
    player_.reset();
}

QString LazySoundPlayer::moduleBesideThisBinary() {
    Dl_info info{};
    // dladdr finds the file an address was loaded from; given this function's own address, it
    // names the binary holding this code. If that fails, the path is empty.
    if (dladdr(reinterpret_cast<const void*>(&LazySoundPlayer::moduleBesideThisBinary), &info) ==
            0 ||
        info.dli_fname == nullptr) {
        return {};
    }
    const QFileInfo binary(QString::fromLocal8Bit(info.dli_fname));
    return binary.absoluteDir().filePath(QStringLiteral("libkorvane_sound.so"));
}

bool LazySoundPlayer::load(QString* error) {
    if (player_) {
        return true;
    }
    // Non-empty only after a failed attempt, so the load is tried once per object.
    if (loadError_.isEmpty()) {
        library_ = std::make_unique<QLibrary>(modulePath_);
        const auto factory = reinterpret_cast<Factory>(library_->resolve(kFactorySymbol));
        if (!factory) {
            loadError_ =
                QStringLiteral("module audio indisponible (%1)").arg(library_->errorString());
        } else if (SoundPlayer* player = factory(source_)) {
            // Takes ownership of the raw pointer the factory returned.
            player_.reset(player);
        } else {
            loadError_ = QStringLiteral("module audio sans lecteur (%1)").arg(modulePath_);
        }
    }
    if (!player_ && error) {
        *error = loadError_;
    }
    return player_ != nullptr;
}

bool LazySoundPlayer::configure(QString* error) {
    // When load() fails, && stops before player_ is dereferenced, and error already holds the
    // reason.
    return load(error) && player_->configure(error);
}

bool LazySoundPlayer::replay(QString* error) {
    return load(error) && player_->replay(error);
}
