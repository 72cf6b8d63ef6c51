/*
 * Holds the type scale as compile-time constants and a table that pairs each with its name, so
 * that code can use a constant directly while a widget property reaches the same style through
 * byName. The table holds copies of the constants, so a changed size or weight shows up in both.
 */
#pragma once

#include "core/theme/text_style.h"

#include <QStringView>

#include <array>
#include <optional>

struct NamedTextStyle {
    // Must match the constant's spelling, as byName compares it character by character.
    const char* name;  // as used by the `textStyle` widget property
    TextStyle style;
};

// The application's type scale, the same in both themes.
class AppTextStyles {
  public:
    // The values are pixel size, weight, line height factor and letter spacing: 57 at 1.12 gives a
    // line of 63.84, rounded to 64 pixels. A new style is found by name only once it is also
    // listed in `all`, whose fixed size must grow with it.
    static constexpr TextStyle displayLarge{57, 700, 1.12, -0.25};
    static constexpr TextStyle displayMedium{45, 600, 1.15, 0};
    static constexpr TextStyle displaySmall{36, 600, 1.22, 0};
    static constexpr TextStyle headlineLarge{32, 600, 1.25, 0};
    static constexpr TextStyle headlineMedium{28, 600, 1.28, 0};
    static constexpr TextStyle headlineSmall{24, 600, 1.33, 0};
    static constexpr TextStyle titleLarge{22, 600, 1.27, 0};
    static constexpr TextStyle titleMedium{16, 600, 1.5, 0.15};
    static constexpr TextStyle titleSmall{14, 600, 1.43, 0.1};
    static constexpr TextStyle bodyLarge{16, 400, 1.5, 0.5};
    static constexpr TextStyle bodyMedium{14, 400, 1.43, 0.25};
    static constexpr TextStyle bodySmall{12, 400, 1.33, 0.4};
    static constexpr TextStyle labelLarge{14, 500, 1.43, 0.1};
    static constexpr TextStyle labelMedium{12, 500, 1.33, 0.5};
    static constexpr TextStyle labelSmall{11, 500, 1.45, 0.5};

    // Largest first, as the scale is usually read.
    static constexpr std::array<NamedTextStyle, 15> all{{
        {"displayLarge", displayLarge},
        {"displayMedium", displayMedium},
        {"displaySmall", displaySmall},
        {"headlineLarge", headlineLarge},
        {"headlineMedium", headlineMedium},
        {"headlineSmall", headlineSmall},
        {"titleLarge", titleLarge},
        {"titleMedium", titleMedium},
        {"titleSmall", titleSmall},
        {"bodyLarge", bodyLarge},
        {"bodyMedium", bodyMedium},
        {"bodySmall", bodySmall},
        {"labelLarge", labelLarge},
        {"labelMedium", labelMedium},
        {"labelSmall", labelSmall},
    }};

    // "displayMedium" → the display medium style; unknown names give none.
    static std::optional<TextStyle> byName(QStringView name);
};
