#pragma once

#include <windows.h>

#include <functional>
#include <optional>

// Where the title-bar theme is read from and where it is applied. The system's by default; tests
// swap in their own, since the desktop window manager draws nothing under test.
struct WindowThemeSystem {
    // "AppsUseLightTheme" of the current user, or nothing when it cannot be read.
    std::function<std::optional<DWORD>()> read_apps_use_light_theme;
    // Sets the window's immersive dark mode attribute.
    std::function<void(HWND, BOOL)> set_dark_title_bar;
};

WindowThemeSystem DefaultWindowThemeSystem();

// Replaces the theme system; answers the one it replaced.
WindowThemeSystem SetWindowThemeSystem(WindowThemeSystem system);

// The registry value the title bar follows, read from the current user's hive.
std::optional<DWORD> ReadAppsUseLightTheme();

// Dark title bar when the app theme is dark, light otherwise; unchanged when the value is unknown.
void ApplyWindowTheme(HWND window);
