#pragma once

#include "window_theme.h"

#include <optional>
#include <utility>
#include <vector>

// Stands in for the registry and the desktop window manager while it lives: answers `value` for
// "AppsUseLightTheme" and records every title-bar change.
class FakeWindowTheme {
  public:
    explicit FakeWindowTheme(std::optional<DWORD> value = std::nullopt);
    FakeWindowTheme(const FakeWindowTheme&) = delete;
    FakeWindowTheme& operator=(const FakeWindowTheme&) = delete;
    ~FakeWindowTheme();

    void SetValue(std::optional<DWORD> value) { value_ = value; }
    // (window, dark) for every change asked, in order.
    const std::vector<std::pair<HWND, BOOL>>& Changes() const { return changes_; }

  private:
    std::optional<DWORD> value_;
    std::vector<std::pair<HWND, BOOL>> changes_;
    WindowThemeSystem previous_;
};
