#pragma once

#include "core/domain/tone.h"
#include "core/theme/brand_art.h"
#include "core/theme/hue.h"

#include <QColor>

#include <array>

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

    bool isDark = false;

    QColor brandDeep;     // the far end of the brand's green bands
    QColor stripe;        // every other row of a table
    QColor track;         // the empty part of a bar or a gauge
    QColor faint;         // hints and placeholders, less than muted
    QColor chartTip;      // a chart's dark bubble (light text on it)
    QColor chartTipPale;  // a chart's pale bubble, where each line keeps its own colour
    QColor chartTipEdge;
    QColor backdrop;  // the near-opaque stage of a call, over the whole window
    QColor shadow;    // what elevations are drawn in, at an alpha of their own
    QColor onBand;    // text and glyphs over a coloured band or a photograph
    // A heat scale, cool to hot, the same on both themes (a map reads the same in both); its
    // legend starts from the pale end.
    std::array<QColor, 4> heat;
    QColor heatPale;
    BrandArt art;

    // A named hue on this theme: the brand's value on the light theme, a lighter one that reads
    // on the dark surface.
    QColor hue(Hue hue) const;
    // Chart series and map regions: item i takes hue i of kSeriesHues, wrapping either way.
    QColor series(int index) const;
    // A coded value's tone: its ink (text, dot, icon; readable as body text on `surface`) and the
    // pale fill of its pill.
    QColor tone(Tone tone) const;
    QColor toneFill(Tone tone) const;

    static ColorScheme light();
    static ColorScheme dark();

    bool operator==(const ColorScheme&) const = default;
};
