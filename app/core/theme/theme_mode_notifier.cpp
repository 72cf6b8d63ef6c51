/*
 * Loads the stored theme mode from the constructor and saves each new choice. Both paths publish
 * through setState(), so listeners see one stream of modes.
 */
#include "core/theme/theme_mode_notifier.h"

#include <QPointer>

ThemeModeNotifier::ThemeModeNotifier(std::shared_ptr<Preferences> preferences)
    : StateNotifier<ThemeMode>(ThemeMode::light), preferences_(std::move(preferences)) {
    load();
}

QCoro::Task<void> ThemeModeNotifier::load() {
    QPointer<ThemeModeNotifier> self(this);
    auto prefs = preferences_;  // keeps the store alive however long the read takes
    const std::optional<QString> stored =
        co_await prefs->getString(QString::fromLatin1(kThemeModePreferenceKey));
    // The notifier can be destroyed while the read is suspended; its members are out of reach
    // then.
    if (!self) {
        co_return;
    }
    setState(themeModeFromStored(stored));
    // Set before the signal, so a slot that asks isLoaded() already gets true.
    loaded_ = true;
    Q_EMIT loadFinished();
}

QCoro::Task<Result<void>> ThemeModeNotifier::setMode(ThemeMode mode) {
    setState(mode);
    auto prefs = preferences_;
    co_return co_await prefs->setString(QString::fromLatin1(kThemeModePreferenceKey),
                                        storedThemeMode(mode));
}
