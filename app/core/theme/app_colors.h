#pragma once

#include <QColor>
#include <QRgb>

#include <array>

// The brand's fixed colour values (ARGB), for screens that use a colour directly rather than
// through the colour scheme.
class AppColors {
  public:
    static constexpr QRgb primary = 0xFF0B6E4F;    // deep green
    static constexpr QRgb secondary = 0xFFF77F00;  // orange, also the accent
    static constexpr QRgb accent = secondary;
    static constexpr QRgb error = 0xFFC62828;
    static constexpr QRgb nearBlack = 0xFF1A1D21;  // text and the dark surface
    static constexpr QRgb slate = 0xFF3F444B;      // secondary text and icons
    static constexpr QRgb lightGrey = 0xFFD3D6D9;  // borders
    static constexpr QRgb paleGrey = 0xFFE5E7E9;   // dividers
    static constexpr QRgb offWhite = 0xFFF2F3F4;   // fills
    static constexpr QRgb mint = 0xFFE0F5ED;       // green tint
    static constexpr QRgb cream = 0xFFFFF0E0;      // orange tint
    static constexpr QRgb white = 0xFFFFFFFF;
    static constexpr QRgb black = 0xFF000000;

    // Series colours, in order, for consecutive items that need distinct colours (chart series,
    // regions on the map).
    static constexpr std::array<QRgb, 7> chartColors{
        0xFFF77F00, 0xFF0B6E4F, 0xFF2879C0, 0xFFC62828, 0xFF1E8E5A, 0xFF7B4C9A, 0xFFE8A317,
    };

    // Item i takes colour i modulo the series length; negative indices wrap the same way.
    static QColor chartColor(int index) {
        constexpr int count = static_cast<int>(chartColors.size());
        return QColor::fromRgba(
            chartColors[static_cast<std::size_t>(((index % count) + count) % count)]);
    }

    // The same colour with another alpha byte (0x33 is "at 20 %").
    static constexpr QRgb withAlpha(QRgb color, int alpha) {
        return (color & 0x00FFFFFFu) | (static_cast<QRgb>(alpha & 0xFF) << 24);
    }

    static QColor withAlpha(QColor color, int alpha) {
        color.setAlpha(alpha);
        return color;
    }

    static QColor color(QRgb rgba) { return QColor::fromRgba(rgba); }
};
