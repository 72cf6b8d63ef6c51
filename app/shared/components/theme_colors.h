#pragma once

#include "core/theme/color_scheme.h"

#include <QColor>

class QWidget;

// The colour scheme a painted widget should draw with: the dark one when the widget's palette is
// the dark theme's, the light one otherwise. Cards and dialogs stay white in both themes, so what
// they hold paints with `island()`.
class ThemeColors {
  public:
    static bool isDark(const QWidget* widget);
    static const ColorScheme& of(const QWidget* widget);
    static const ColorScheme& island();
    // A hue as cards and dialogs draw it (they are white in both themes).
    static QColor onCard(Hue hue) { return island().hue(hue); }
    // A brand colour as drawn on the widget's page: on the dark page the brand's green, orange and
    // red become the dark scheme's lighter primary, secondary and error; any other colour, and
    // every colour on the light page, stays as it is.
    static QColor onPage(const QWidget* widget, const QColor& brand);

    static QColor withAlpha(QColor colour, int alpha) {
        colour.setAlpha(alpha);
        return colour;
    }
    // Linear blend, t = 0 gives a.
    static QColor mix(const QColor& a, const QColor& b, double t);
};
