/*
 * Picks the light or dark scheme from the lightness of a palette's window colour, and derives
 * single colours from it. The schemes are built once on first use and returned by reference, so
 * callers may keep the reference, but must ask again after a theme change.
 */
#include "shared/components/theme_colors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

bool ThemeColors::isDark(const QWidget* widget) {
    // With no widget, the application's palette decides.
    const QPalette palette = widget ? widget->palette() : QApplication::palette();
    return palette.color(QPalette::Window).lightness() < 128;
}

const ColorScheme& ThemeColors::of(const QWidget* widget) {
    static const ColorScheme light = ColorScheme::light();
    static const ColorScheme dark = ColorScheme::dark();
    return isDark(widget) ? dark : light;
}

const ColorScheme& ThemeColors::island() {
    static const ColorScheme light = ColorScheme::light();
    return light;
}

QColor ThemeColors::onPage(const QWidget* widget, const QColor& brand) {
    if (!isDark(widget)) {
        return brand;
    }
    const ColorScheme& light = island();
    const ColorScheme& dark = of(widget);
    for (QColor ColorScheme::*role :
         {&ColorScheme::primary, &ColorScheme::secondary, &ColorScheme::error}) {
        // The match is exact, alpha included: a translucent variant of a brand colour is returned
        // unchanged.
        if (brand == light.*role) {
            return dark.*role;
        }
    }
    return brand;
}

QColor ThemeColors::mix(const QColor& a, const QColor& b, double t) {
    // Alpha is blended like the other channels: 0.2 to 0.6 at t = 0.25 gives 0.3. Nothing clamps
    // t, so callers keep it within 0 to 1.
    const auto lerp = [t](double x, double y) {
        return x + (y - x) * t;
    };
    QColor c;
    c.setRgbF(static_cast<float>(lerp(a.redF(), b.redF())),
              static_cast<float>(lerp(a.greenF(), b.greenF())),
              static_cast<float>(lerp(a.blueF(), b.blueF())),
              static_cast<float>(lerp(a.alphaF(), b.alphaF())));
    return c;
}
