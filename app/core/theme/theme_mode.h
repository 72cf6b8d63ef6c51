#pragma once

#include <QString>

#include <optional>

// The user's choice: always light, always dark, or following the desktop's setting.
enum class ThemeMode { light, dark, system };

// The text kept under `app_theme_mode`: "dark" and "system" are read as such, anything else as
// light.
ThemeMode themeModeFromStored(const std::optional<QString>& stored);
QString storedThemeMode(ThemeMode mode);

inline constexpr const char* kThemeModePreferenceKey = "app_theme_mode";
