#include "core/theme/color_scheme.h"

#include "core/theme/app_colors.h"

namespace {

QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}

// The dark containers are the light accents at 20 %.
QColor atTwentyPercent(QRgb value) {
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
    return s;
}

ColorScheme ColorScheme::dark() {
    ColorScheme s;
    s.primary = argb(0xFF4C9A7C);
    s.onPrimary = argb(AppColors::white);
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
    return s;
}
