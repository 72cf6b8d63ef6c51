/*
 * Replaces the window theme's system calls with lambdas that use this object, and puts the former
 * ones back at the end. The lambdas capture `this`, so the object must not move.
 */
#include "support/fake_window_theme.h"

FakeWindowTheme::FakeWindowTheme(std::optional<DWORD> value) : value_(value) {
    previous_ = SetWindowThemeSystem({[this] { return value_; },
                                      [this](HWND window, BOOL dark) {
                                          changes_.emplace_back(window, dark);
                                      }});
}

FakeWindowTheme::~FakeWindowTheme() {
    SetWindowThemeSystem(previous_);
}
