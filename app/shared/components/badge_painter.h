#pragma once

#include "shared/components/list_cell.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>

class QPainter;

// The sizes of a badge: a label on a tinted pill bordered in its colour, after a symbol (a filled
// dot, or the chip's icon). `compact` is the look of lists and cards, `large` that of detail pages.
struct BadgeStyle {
    QFont font;
    qreal padX = 8;
    qreal padY = 3;
    qreal dot = 6;
    qreal icon = 12;
    qreal gap = 6;
    qreal radius = 6;
    qreal minHeight = 0;  // the pill is never lower (the lists' rows line their chips up)
    bool symbol = true;   // the dot or icon before the label
    bool solid = false;   // filled with the colour itself, the label in white over it

    static BadgeStyle compact();
    static BadgeStyle large();
    // A count or a figure: a round-ended pill without symbol.
    static BadgeStyle pill(int pixelSize, bool solid);
};

// Paints a ListChip as a badge. The colours come from the chip's colour as the theme shows it: a
// pale colour (a closed state's grey) is deepened on light surfaces and every colour lightened on
// dark ones, so that the label reads on both.
class BadgePainter {
  public:
    static QSizeF size(const ListChip& chip, const BadgeStyle& style);
    // The width of the symbol's room and of the gap after it.
    static qreal symbolRoom(const ListChip& chip, const BadgeStyle& style);
    // Draws the pill in `box`, the label cut with "…" when the box is narrower than the badge.
    static void paint(QPainter& painter, const QRectF& box, const ListChip& chip,
                      const BadgeStyle& style, bool dark);
    // The colour the label and symbol are drawn in.
    static QColor inkOf(const QColor& colour, bool dark);

    // What a badge of `colour` is painted with: the pill's tint and border, and the ink of its
    // label, deepened (lightened on the dark theme) until it reads on the tint.
    struct Colours {
        QColor fill;
        QColor border;
        QColor ink;
    };
    static Colours colours(const QColor& colour, bool dark);
};
