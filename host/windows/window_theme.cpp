/*
 * Makes a window's title bar follow the user's light or dark app setting. ApplyWindowTheme takes
 * its reader and its setter from one process-wide WindowThemeSystem, which SetWindowThemeSystem
 * can swap, and calls the setter only when the reader returned a value.
 */
#include "window_theme.h"

#include <dwmapi.h>

#include <utility>

namespace {

// Not in every SDK's headers; the value is fixed by the system.
constexpr DWORD kDwmUseImmersiveDarkMode = 20;

constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kAppsUseLightTheme[] = L"AppsUseLightTheme";

void SetImmersiveDarkMode(HWND window, BOOL dark) {
    DwmSetWindowAttribute(window, kDwmUseImmersiveDarkMode, &dark, sizeof(dark));
}

// Built from the defaults on first use and handed out by reference, so that a replacement takes
// effect for later callers.
WindowThemeSystem& CurrentSystem() {
    static WindowThemeSystem system = DefaultWindowThemeSystem();
    return system;
}

}  // namespace

WindowThemeSystem DefaultWindowThemeSystem() {
    return {&ReadAppsUseLightTheme, &SetImmersiveDarkMode};
}

WindowThemeSystem SetWindowThemeSystem(WindowThemeSystem system) {
    return std::exchange(CurrentSystem(), std::move(system));
}

std::optional<DWORD> ReadAppsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kAppsUseLightTheme,
                                        RRF_RT_REG_DWORD, nullptr, &value, &size);
    // A missing value ends here, and so does one that is not a DWORD, because of RRF_RT_REG_DWORD.
    if (status != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

void ApplyWindowTheme(HWND window) {
    const WindowThemeSystem& system = CurrentSystem();
    const std::optional<DWORD> light = system.read_apps_use_light_theme();
    if (!light) {
        return;
    }
    // 0 gives TRUE; 1 or another number gives FALSE.
    system.set_dark_title_bar(window, *light == 0 ? TRUE : FALSE);
}
