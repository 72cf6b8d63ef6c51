#pragma once

#include <QColor>

// The colour roles of one brightness. Screens and painted widgets take their colours from here so
// that they follow the light and dark themes.
struct ColorScheme {
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondary;
    QColor onSecondary;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor tertiary;
    QColor onTertiary;
    QColor tertiaryContainer;
    QColor onTertiaryContainer;
    QColor error;
    QColor onError;
    QColor errorContainer;
    QColor onErrorContainer;
    QColor surface;
    QColor onSurface;
    QColor surfaceContainerHighest;
    QColor onSurfaceVariant;
    QColor outline;
    QColor outlineVariant;
    QColor background;
    QColor onBackground;

    static ColorScheme light();
    static ColorScheme dark();

    bool operator==(const ColorScheme&) const = default;
};
