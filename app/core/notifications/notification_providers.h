/*
 * Wires the notification sound: one provider builds the sound from a lazily loaded player and the
 * clock, the other builds the notifier from that sound and the preferences.
 */
#pragma once

#include "core/notifications/lazy_sound_player.h"
#include "core/notifications/notification_sound.h"
#include "core/notifications/notification_sound_notifier.h"
#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "core/storage/storage_providers.h"
#include "core/time/clock_providers.h"

inline const Provider<NotificationSound> notificationSoundProvider{
    "notificationSoundProvider", [](ProviderContainer& c) {
        // Building the player only stores the sound's URL and the module's path; a missing module
        // therefore shows up at the first configure() or replay(), not here.
        return std::make_shared<NotificationSound>(
            // The audio stack loads when the first sound plays, never at start-up.
            std::make_unique<LazySoundPlayer>(QUrl(QStringLiteral("qrc:/sounds/notification.wav")),
                                              LazySoundPlayer::moduleBesideThisBinary()),
            c.read(clockProvider));
    }};

inline const Provider<NotificationSoundNotifier> notificationSoundEnabledProvider{
    "notificationSoundEnabledProvider", [](ProviderContainer& c) {
        return std::make_shared<NotificationSoundNotifier>(c.read(notificationSoundProvider),
                                                           c.read(preferencesProvider));
    }};
