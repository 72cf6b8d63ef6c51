#pragma once

#include <QPalette>
#include <QString>

// One complete theme: the palette for painted widgets and the style sheet for standard controls,
// both generated from the same colour and type tokens.
struct ThemeData {
    bool dark = false;
    QPalette palette;
    QString styleSheet;
};

class AppTheme {
  public:
    // Built once on first use.
    static const ThemeData& lightTheme();
    static const ThemeData& darkTheme();

    // Installs a theme on the whole application.
    static void apply(const ThemeData& theme);
};
