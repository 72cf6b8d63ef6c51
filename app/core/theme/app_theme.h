#pragma once

#include "core/theme/color_scheme.h"

#include <QPalette>
#include <QString>

// The two themes: a palette each, set on the whole application. The application style (AppStyle)
// draws every control from the palette it is given and from the dynamic properties screens set
// (listed there); a change of theme is a change of palette and a repaint.
//
// Cards, dialogs, menus and surface="light" widgets are white in both themes: the style gives them
// the light palette when they are polished, so what they hold keeps the light colours.
struct ThemeData {
    bool dark = false;
    ColorScheme scheme;
    QPalette palette;
};

class AppTheme {
  public:
    // Built once on first use.
    static const ThemeData& lightTheme();
    static const ThemeData& darkTheme();

    // Installs a theme on the whole application (and, the first time, the application style).
    static void apply(const ThemeData& theme);
};
