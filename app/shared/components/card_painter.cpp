/*
 * Paints the pieces of a card through static functions that keep no state of their own; colours
 * come from a scheme passed in or from the option's widget. frame() goes first, since it fills the
 * background and leaves its clip on the painter for the pieces that follow. tile() and menuDots()
 * restore the painter when done. wrapped() turns text into lines and paintLines() draws them, so
 * both need the same font and width.
 */
#include "shared/components/card_painter.h"

#include "shared/components/app_icons.h"
#include "shared/components/list_painter.h"
#include "shared/components/theme_colors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace {

constexpr int kCardIconSize = 14;
constexpr int kCardIconGap = 6;

}  // namespace

const ColorScheme& CardPainter::schemeOf(const QStyleOptionViewItem& option) {
    // An option may carry no widget; the island scheme then stands in, and isDark() answers false.
    return option.widget ? ThemeColors::of(option.widget) : ThemeColors::island();
}

bool CardPainter::isDark(const QStyleOptionViewItem& option) {
    return option.widget && ThemeColors::isDark(option.widget);
}

void CardPainter::frame(QPainter& painter, const QStyleOptionViewItem& option) {
    const ColorScheme& scheme = schemeOf(option);
    const bool dark = isDark(option);
    const bool hovered = option.state & QStyle::State_MouseOver;
    const bool pressed = option.state & QStyle::State_Sunken;
    const bool selected = option.state & QStyle::State_Selected;
    const QRect card = option.rect;
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = scheme.surface;
    // The selection tint is laid first and the press or hover shade is mixed over it, so a
    // selected card still answers the pointer. Pressed is tested before hovered because a pressed
    // card is usually under the pointer too.
    if (selected) {
        fill = ThemeColors::mix(fill, scheme.primary, dark ? 0.16 : 0.06);
    }
    if (pressed) {
        fill = ThemeColors::mix(fill, scheme.onSurface, 0.06);
    } else if (hovered) {
        fill = ThemeColors::mix(fill, scheme.onSurface, dark ? 0.04 : 0.02);
    }
    QColor border =
        dark ? scheme.outlineVariant : ThemeColors::mix(scheme.outlineVariant, scheme.outline, 0.3);
    if (hovered) {
        border = ThemeColors::mix(border, scheme.onSurfaceVariant, 0.45);
    }
    // Comes after the hover mix so that the primary colour replaces it.
    if (selected || (option.state & QStyle::State_HasFocus)) {
        border = scheme.primary;
    }
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // A pen one pixel wide is centred on its path; moving the path in by half a pixel puts the
    // outline on whole pixels inside the card.
    painter.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    // The clip is the rectangle inside the outline and replaces any clip set before. It stays on
    // the painter with the pen and brush, so a caller that paints elsewhere afterwards must save
    // and restore the painter around the card.
    painter.setClipRect(card.adjusted(1, 1, -1, -1));
}

void CardPainter::tile(QPainter& painter, const QRect& box, const QIcon& icon,
                       const ColorScheme& scheme) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(scheme.primaryContainer);
    painter.drawRoundedRect(box, 10, 10);
    // A quarter on each side leaves the icon half the tile: a 40 pixel box has insets of 10 and a
    // 20 pixel icon.
    const int inset = box.width() / 4;
    AppIcons::paintTinted(painter, icon, QRectF(box).adjusted(inset, inset, -inset, -inset),
                          scheme.primary);
    painter.restore();
}

QRect CardPainter::menuButton(const QRect& card, int padding) {
    // The dots line up with the padding; the button's wash reaches past it.
    return {card.right() - padding - kMenuButton + 6, card.top() + padding + 4, kMenuButton,
            kMenuButton};
}

void CardPainter::menuDots(QPainter& painter, const QRect& button, const ColorScheme& scheme,
                           bool hovered) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (hovered) {
        painter.setBrush(ThemeColors::withAlpha(scheme.onSurface, 0x12));
        painter.drawEllipse(button);
    }
    painter.setBrush(scheme.onSurfaceVariant);
    const QPointF centre = QRectF(button).center();
    for (int i = -1; i <= 1; ++i) {
        // Dot centres lie 5.5 apart, so in a 32 pixel button they fall at 10.5, 16 and 21.5 from
        // its top.
        painter.drawEllipse(centre + QPointF(0, i * 5.5), 2.0, 2.0);
    }
    painter.restore();
}

QStringList CardPainter::wrapped(const QString& text, const QFont& font, int width, int lines) {
    QStringList out;
    // Line breaks and runs of spaces become single spaces, so the text wraps as one paragraph.
    // Positions from the layout index into this string and not into `text`.
    const QString flat = text.simplified();
    if (flat.isEmpty() || width <= 0 || lines <= 0) {
        return out;
    }
    QTextLayout layout(flat, font);
    layout.beginLayout();
    while (out.size() < lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        // The last allowed line takes everything from its start to the end of the text, not just
        // what the layout fitted, so that eliding sees there is more. A remainder that fits comes
        // back unchanged.
        if (out.size() == lines - 1) {
            const QString rest = flat.mid(line.textStart());
            out.append(QFontMetrics(font).elidedText(rest, Qt::ElideRight, width));
        } else {
            out.append(flat.mid(line.textStart(), line.textLength()).trimmed());
        }
    }
    layout.endLayout();
    return out;
}

int CardPainter::paintLines(QPainter& painter, const QPoint& topLeft, int width,
                            const QStringList& lines, const QFont& font, int lineHeight,
                            const QColor& colour) {
    int y = topLeft.y();
    for (const QString& line : lines) {
        ListPainter::text(painter, QRect(topLeft.x(), y, width, lineHeight), line, font, colour);
        y += lineHeight;
    }
    // Three lines at a height of 20 answer 60; no lines answer 0, so a caller can stack what
    // follows without a special case.
    return y - topLeft.y();
}

void CardPainter::iconLine(QPainter& painter, const QRect& box, const QIcon& icon,
                           const QString& text, const QFont& font, const QColor& colour) {
    // QRect::center() is a whole pixel, and the 0.5 moves to that pixel's middle: in a box 21 tall
    // at 0 the icon starts at 10 - 7 + 0.5 = 3.5, with equal room above and below.
    const QRectF glyph(box.left(), box.center().y() - kCardIconSize / 2.0 + 0.5, kCardIconSize,
                       kCardIconSize);
    AppIcons::paintTinted(painter, icon, glyph, colour);
    const int left = box.left() + kCardIconSize + kCardIconGap;
    ListPainter::text(painter, QRect(left, box.top(), box.right() + 1 - left, box.height()), text,
                      font, colour);
}
