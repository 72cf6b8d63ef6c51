/*
 * Measures and paints badges: a rounded, bordered pill with an optional dot or icon before its
 * label. A BadgeStyle carries the sizes, which size() and paint() both read, so a change to the
 * spacing in one needs the same change in the other. colours() derives tint, border and ink from
 * the chip's colour and the theme; a solid style bypasses it.
 */
#include "shared/components/badge_painter.h"

#include "core/theme/color_scheme.h"
#include "core/theme/contrast.h"
#include "core/theme/text_style.h"
#include "shared/components/app_icons.h"
#include "shared/components/theme_colors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// Alphas of the tint and of the border, over the ink, on light and dark surfaces.
constexpr int kBadgeFillLight = 0x1A;
// Out of 255, the fills are about 10% on light and 16% on dark, and the borders below 30% and 40%.
constexpr int kBadgeFillDark = 0x29;
constexpr int kBadgeBorderLight = 0x4D;
constexpr int kBadgeBorderDark = 0x66;
// Above this lightness a colour does not read as text on a light surface.
constexpr int kBadgePaleLightness = 170;

QFont badgeFont(int pixelSize) {
    return TextStyle{pixelSize, 600, 1.0, 0.2}.font();
}

}  // namespace

BadgeStyle BadgeStyle::compact() {
    BadgeStyle style;
    style.font = badgeFont(11);
    style.minHeight = 22;
    return style;
}

BadgeStyle BadgeStyle::large() {
    BadgeStyle style;
    style.font = badgeFont(12);
    style.padX = 10;
    style.padY = 5;
    style.dot = 8;
    style.icon = 14;
    style.gap = 6;
    return style;
}

BadgeStyle BadgeStyle::pill(int pixelSize, bool solid) {
    BadgeStyle style;
    style.font = badgeFont(pixelSize);
    style.padX = 10;
    style.padY = 4;
    style.radius = 12;
    style.symbol = false;
    style.solid = solid;
    return style;
}

qreal BadgePainter::symbolRoom(const ListChip& chip, const BadgeStyle& style) {
    if (!style.symbol) {
        return 0;
    }
    // The gap belongs to the symbol and goes with it. In the compact style a dot takes 6 + 6 = 12
    // and an icon 12 + 6 = 18.
    return (chip.icon.isNull() ? style.dot : style.icon) + style.gap;
}

QSizeF BadgePainter::size(const ListChip& chip, const BadgeStyle& style) {
    const QFontMetricsF metrics(style.font);
    const qreal width =
        std::ceil(style.padX * 2 + symbolRoom(chip, style) + metrics.horizontalAdvance(chip.text));
    // The icon's height counts even for a chip without one, so badges of one style are equally
    // high. In the compact style a font height of 13 gives 13 + 6 = 19, which minHeight raises to
    // 22.
    const qreal height = std::ceil(std::max(metrics.height(), style.icon) + style.padY * 2);
    return {width, std::max(height, style.minHeight)};
}

QColor BadgePainter::inkOf(const QColor& colour, bool dark) {
    return colours(colour, dark).ink;
}

BadgePainter::Colours BadgePainter::colours(const QColor& colour, bool dark) {
    QColor base = colour;
    if (dark) {
        base = ThemeColors::mix(colour, Qt::white, 0.35);
    } else if (colour.lightness() > kBadgePaleLightness) {
        // darker(170) divides the HSV value by 1.7: a light grey of 204 becomes 120.
        base = colour.darker(170);
    }
    const QColor fill = ThemeColors::withAlpha(base, dark ? kBadgeFillDark : kBadgeFillLight);
    // Badges sit on the page or on a row; the page's colour stands for both.
    static const QColor lightPage = ColorScheme::light().surface;
    static const QColor darkPage = ColorScheme::dark().surface;
    // The tint is translucent, so the ink's contrast is checked against the colour that results
    // from laying it over the page.
    const QColor under = Contrast::over(fill, dark ? darkPage : lightPage);
    return {fill, ThemeColors::withAlpha(base, dark ? kBadgeBorderDark : kBadgeBorderLight),
            Contrast::readable(base, under, Contrast::kBodyText)};
}

void BadgePainter::paint(QPainter& painter, const QRectF& box, const ListChip& chip,
                         const BadgeStyle& style, bool dark) {
    Colours colours = BadgePainter::colours(chip.colour, dark);
    if (style.solid) {
        // The chip's own colour serves as fill and border in both themes, without the adjustments
        // of colours().
        colours = {chip.colour, chip.colour, ThemeColors::island().onPrimary};
    }
    const QColor& ink = colours.ink;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colours.border, 1.0));
    painter.setBrush(colours.fill);
    // A pen 1 wide is centred on its path, so the inset of half a unit keeps the border inside the
    // box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), style.radius, style.radius);

    const qreal middle = box.center().y();
    qreal x = box.left() + style.padX;
    if (!style.symbol) {
        // The label alone.
    } else if (chip.icon.isNull()) {
        // Otherwise the border's pen would also outline the dot.
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QRectF(x, middle - style.dot / 2, style.dot, style.dot));
        x += style.dot + style.gap;
    } else {
        AppIcons::paintTinted(painter, chip.icon,
                              QRectF(x, middle - style.icon / 2, style.icon, style.icon), ink);
        x += style.icon + style.gap;
    }
    // What is left for the label. A compact badge with a dot in a box 60 wide has 60 - 8 - 20 =
    // 32.
    const qreal room = box.right() - style.padX - x;
    if (room > 0 && !chip.text.isEmpty()) {
        const QFontMetricsF metrics(style.font);
        // The half pixel of tolerance keeps fractional text widths from cutting a label that fits.
        const QString shown = metrics.horizontalAdvance(chip.text) <= room + 0.5
                                  ? chip.text
                                  : metrics.elidedText(chip.text, Qt::ElideRight, room);
        painter.setFont(style.font);
        painter.setPen(ink);
        // drawText() at a point expects the baseline, hence the ascent added to the top of the
        // line; that top is rounded to a whole unit.
        painter.drawText(QPointF(x, std::round(middle - metrics.height() / 2) + metrics.ascent()),
                         shown);
    }
    painter.restore();
}
