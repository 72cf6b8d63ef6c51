/*
 * Turns the theme mode into its stored text and back. The two functions must use the same words,
 * or a saved mode would come back as light.
 */
#include "core/theme/theme_mode.h"

ThemeMode themeModeFromStored(const std::optional<QString>& stored) {
    // An optional without a value equals no string, so a first run falls through to light.
    if (stored == QStringLiteral("dark")) {
        return ThemeMode::dark;
    }
    if (stored == QStringLiteral("system")) {
        return ThemeMode::system;
    }
    return ThemeMode::light;
}

QString storedThemeMode(ThemeMode mode) {
    switch (mode) {
        case ThemeMode::dark:
            return QStringLiteral("dark");
        case ThemeMode::system:
            return QStringLiteral("system");
        case ThemeMode::light:
            break;
    }
    return QStringLiteral("light");
}
