/*
 * Derives the badge colours of a condition or a warranty state from a small table of hues. Each
 * of() picks a Hue by a switch, and coloursOf() turns it into background, border, dot and label
 * for the theme.
 */
#include "features/equipments/presentation/equipment_colours.h"

namespace {

struct Hue {
    QRgb shade500;
    QRgb shade600;
    QRgb light;  // the label in the light theme
    QRgb dark;   // the label in the dark theme
};

// QColor(QRgb) ignores the alpha byte and gives an opaque colour, so the alpha is set separately.
QColor withAlpha(QRgb rgb, int alpha) {
    QColor colour(rgb);
    colour.setAlpha(alpha);
    return colour;
}

// Alphas run from 0 to 255: a light background at 20 is about 8% opaque and its border at 60 about
// 24%. The dark theme uses 30 and 80.
EquipmentBadgeColours coloursOf(const Hue& hue, bool dark, int lightBorder = 60,
                                int darkBorder = 80) {
    return EquipmentBadgeColours{withAlpha(hue.shade500, dark ? 30 : 20),
                                 withAlpha(hue.shade500, dark ? darkBorder : lightBorder),
                                 QColor(hue.shade600), QColor(dark ? hue.dark : hue.light)};
}

constexpr Hue kGreen{0xFF4CAF50, 0xFF43A047, 0xFF388E3C, 0xFF81C784};
constexpr Hue kBlue{0xFF2196F3, 0xFF1E88E5, 0xFF1976D2, 0xFF64B5F6};
constexpr Hue kOrange{0xFFFF9800, 0xFFFB8C00, 0xFFF57C00, 0xFFFFB74D};
constexpr Hue kDeepOrange{0xFFFF5722, 0xFFF4511E, 0xFFE64A19, 0xFFFF8A65};
constexpr Hue kRed{0xFFF44336, 0xFFE53935, 0xFFD32F2F, 0xFFE57373};
constexpr Hue kGrey{0xFF9E9E9E, 0xFF757575, 0xFF757575, 0xFFBDBDBD};

}  // namespace

EquipmentBadgeColours EquipmentBadgeColours::of(EquipmentStatus status, bool dark) {
    switch (status) {
        case EquipmentStatus::neuf:
            return coloursOf(kGreen, dark);
        case EquipmentStatus::bon:
            return coloursOf(kBlue, dark);
        case EquipmentStatus::moyen:
            return coloursOf(kOrange, dark);
        case EquipmentStatus::mauvais:
            return coloursOf(kDeepOrange, dark);
        case EquipmentStatus::horsService:
            return coloursOf(kRed, dark);
    }
    // Reached only by a value outside the enum; blue matches `bon`, the fallback of the status
    // table.
    return coloursOf(kBlue, dark);
}

EquipmentBadgeColours EquipmentBadgeColours::of(WarrantyStatus status, bool dark) {
    switch (status) {
        case WarrantyStatus::valid:
            return coloursOf(kGreen, dark);
        case WarrantyStatus::expiringSoon:
            return coloursOf(kOrange, dark);
        case WarrantyStatus::expired:
            return coloursOf(kRed, dark);
        case WarrantyStatus::unknown:
            // Grey takes fainter borders than the other hues: 40 instead of 60 in light, 60
            // instead of 80 in dark.
            return coloursOf(kGrey, dark, 40, 60);
    }
    return coloursOf(kGrey, dark, 40, 60);
}
