/*
 * Fills the colour roles of the light and the dark theme and derives further colours from them on
 * request. light() and dark() return complete values; hue(), series(), tone() and toneFill() then
 * work from the scheme they are called on, with `isDark` choosing the branch. On the dark theme
 * most derived colours are computed against `surface`, so a change to that role shifts them too.
 * Contrast does the colour arithmetic and ToneColours supplies the base tones.
 */
#include "core/theme/color_scheme.h"

#include "core/theme/app_colors.h"
#include "core/theme/contrast.h"
#include "core/theme/tone_colours.h"

namespace {

QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}

// The dark containers are the light accents at 20 %.
QColor atTwentyPercent(QRgb value) {
    // 0x33 is 51 of 255, exactly a fifth.
    return QColor::fromRgba(AppColors::withAlpha(value, 0x33));
}

}  // namespace

ColorScheme ColorScheme::light() {
    ColorScheme s;
    s.primary = argb(AppColors::primary);
    s.onPrimary = argb(AppColors::white);
    s.primaryContainer = argb(AppColors::mint);
    s.onPrimaryContainer = argb(0xFF002618);
    s.secondary = argb(AppColors::secondary);
    s.onSecondary = argb(AppColors::white);
    s.secondaryContainer = argb(AppColors::cream);
    s.onSecondaryContainer = argb(0xFF4A2600);
    // Tertiary repeats the secondary colours here and in dark(). They are separate assignments, so
    // a change to one group does not reach the other.
    s.tertiary = argb(AppColors::secondary);
    s.onTertiary = argb(AppColors::white);
    s.tertiaryContainer = argb(AppColors::cream);
    s.onTertiaryContainer = argb(0xFF4A2600);
    s.error = argb(AppColors::error);
    s.onError = argb(AppColors::white);
    s.errorContainer = argb(0xFFFFEBEE);
    s.onErrorContainer = argb(0xFF7A0000);
    s.surface = argb(AppColors::white);
    s.onSurface = argb(AppColors::nearBlack);
    s.surfaceContainerHighest = argb(AppColors::offWhite);
    s.onSurfaceVariant = argb(AppColors::slate);
    s.outline = argb(AppColors::lightGrey);
    s.outlineVariant = argb(AppColors::paleGrey);
    s.background = argb(AppColors::white);
    s.onBackground = argb(AppColors::black);
    s.brandDeep = argb(0xFF064732);
    s.stripe = argb(0xFFFAFAFA);
    s.track = argb(0xFFEEEEEE);
    s.faint = argb(0xFF757575);
    // The first byte is the alpha: 0xF0 is 240 of 255, about 94 %, so a little of the chart shows
    // through.
    s.chartTip = argb(0xF037474F);
    s.chartTipPale = argb(0xF5F5F7F8);
    s.chartTipEdge = argb(0xFFCFD8DC);
    s.backdrop = argb(0xEB101418);
    s.shadow = argb(AppColors::black);
    s.onBand = argb(AppColors::white);
    s.heat = {argb(0xFF81C784), argb(0xFFFFF176), argb(0xFFFFA726), argb(0xFFE53935)};
    s.heatPale = argb(0xFFC8E6C9);
    s.art = BrandArt::light();
    return s;
}

ColorScheme ColorScheme::dark() {
    ColorScheme s;
    s.primary = argb(0xFF4C9A7C);
    s.onPrimary = argb(AppColors::white);
    // The containers made this way are translucent, so their look depends on what is painted
    // beneath. Contrast reads only the red, green and blue of a background, so flatten such a
    // colour with Contrast::over before measuring against it.
    s.primaryContainer = atTwentyPercent(AppColors::primary);
    s.onPrimaryContainer = argb(AppColors::mint);
    s.secondary = argb(0xFFFFB05C);
    s.onSecondary = argb(0xFF002618);
    s.secondaryContainer = atTwentyPercent(AppColors::secondary);
    s.onSecondaryContainer = argb(AppColors::cream);
    s.tertiary = argb(0xFFFFB05C);
    s.onTertiary = argb(0xFF002618);
    s.tertiaryContainer = atTwentyPercent(AppColors::secondary);
    s.onTertiaryContainer = argb(AppColors::cream);
    s.error = argb(0xFFEF9A9A);
    s.onError = argb(0xFF601410);
    s.errorContainer = atTwentyPercent(AppColors::error);
    s.onErrorContainer = argb(0xFFFFEBEE);
    s.surface = argb(AppColors::nearBlack);
    s.onSurface = argb(AppColors::paleGrey);
    s.surfaceContainerHighest = argb(0xFF2A2D32);
    s.onSurfaceVariant = argb(0xFFB0B5BB);
    s.outline = argb(0xFF4A4E54);
    s.outlineVariant = argb(0xFF3A3D42);
    s.background = argb(0xFF121212);
    s.onBackground = argb(AppColors::white);
    // hue() and toneFill() branch on this flag; without it a dark scheme would hand out the light
    // theme's hues and fills.
    s.isDark = true;
    s.brandDeep = argb(0xFF064732);
    s.stripe = argb(0xFF222529);
    // Copies a role set above, so it has to come after that assignment; read earlier, the role
    // would still be an invalid colour. The same holds for chartTipEdge and `outline`.
    s.track = s.surfaceContainerHighest;
    s.faint = argb(0xFF9AA0A6);
    s.chartTip = argb(0xF0101316);
    s.chartTipPale = argb(0xF52A2D32);
    s.chartTipEdge = s.outline;
    s.backdrop = argb(0xEB101418);
    s.shadow = argb(AppColors::black);
    s.onBand = argb(AppColors::white);
    // Read from a light scheme built on the spot, so the heat colours are edited in light() alone.
    s.heat = light().heat;
    s.heatPale = light().heatPale;
    s.art = BrandArt::dark();
    return s;
}

namespace {

QColor lightHue(Hue hue) {
    switch (hue) {
        case Hue::green:
            return argb(AppColors::primary);
        case Hue::orange:
            return argb(AppColors::secondary);
        case Hue::red:
            return argb(AppColors::error);
        case Hue::blue:
            return argb(0xFF2879C0);
        case Hue::purple:
            return argb(0xFF7B4C9A);
        case Hue::amber:
            return argb(0xFFE8A317);
        case Hue::leaf:
            return argb(0xFF1E8E5A);
        case Hue::grass:
            return argb(0xFF4CAF50);
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets the
    // compiler warn when a new hue is left without a colour.
    return argb(AppColors::primary);
}

// On the near-black page a hue is lifted towards white until it reads as large text; the brand's
// three keep the dark scheme's own values.
QColor darkHue(Hue hue, const ColorScheme& s) {
    switch (hue) {
        case Hue::green:
            return s.primary;
        case Hue::orange:
            return s.secondary;
        case Hue::red:
            return s.error;
        default:
            // The light value comes back unchanged if it already reaches 4.5 against `surface`;
            // otherwise it is lightened just far enough.
            return Contrast::readable(lightHue(hue), s.surface, Contrast::kBodyText);
    }
}

}  // namespace

QColor ColorScheme::hue(Hue h) const {
    return isDark ? darkHue(h, *this) : lightHue(h);
}

QColor ColorScheme::series(int index) const {
    constexpr int count = static_cast<int>(kSeriesHues.size());
    // The remainder of a negative index is negative in C++, hence the added count and the second
    // remainder. With seven hues, 9 gives 2 (blue), while -1 gives -1, then 6 (amber).
    return hue(kSeriesHues[static_cast<std::size_t>(((index % count) + count) % count)]);
}

// The ink is measured against the pill's own fill, so the fill is worked out first and a change to
// toneFill() can alter the ink as well.
QColor ColorScheme::tone(Tone t) const {
    return Contrast::readable(ToneColours::of(t), toneFill(t), Contrast::kBodyText);
}

QColor ColorScheme::toneFill(Tone t) const {
    if (!isDark) {
        return ToneColours::fill(t);
    }
    // The tone at a sixth of its strength over the dark surface.
    return Contrast::over(QColor::fromRgba(AppColors::withAlpha(ToneColours::of(t).rgba(), 0x29)),
                          surface);
}
