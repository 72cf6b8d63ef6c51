#pragma once

#include "core/theme/color_scheme.h"

#include <QFont>
#include <QIcon>
#include <QRect>
#include <QStringList>
#include <QStyleOptionViewItem>

class QPainter;

// The parts of a card that a feature paints whole (`ListCardSpec::paint`): the flat rounded frame
// that answers the pointer, the leading tile with its icon, the menu button's three dots, text
// wrapped to a few lines and a line led by a small icon. Colours are the scheme's of the list
// that shows the card, so cards follow the theme.
class CardPainter {
  public:
    static constexpr int kRadius = 12;
    static constexpr int kTile = 40;
    static constexpr int kMenuButton = 32;

    // The scheme and shade of the view the card is painted on.
    static const ColorScheme& schemeOf(const QStyleOptionViewItem& option);
    static bool isDark(const QStyleOptionViewItem& option);

    // The frame: the surface with a thin outline; darker under the pointer, tinted when pressed,
    // in the primary colour when focused or selected. Clips what follows to the card.
    static void frame(QPainter& painter, const QStyleOptionViewItem& option);
    // A rounded tile in the primary container colour, the icon in the primary colour.
    static void tile(QPainter& painter, const QRect& box, const QIcon& icon,
                     const ColorScheme& scheme);
    // Where the menu button of a card sits: its top right corner, inside `padding`.
    static QRect menuButton(const QRect& card, int padding);
    // Three vertical dots, on a faint round wash while the card is under the pointer.
    static void menuDots(QPainter& painter, const QRect& button, const ColorScheme& scheme,
                         bool hovered);

    // At most `lines` lines of `text` wrapped at `width`, the last one cut with "…" when more is
    // left. Empty for an empty text.
    static QStringList wrapped(const QString& text, const QFont& font, int width, int lines);
    // Draws them from `topLeft`, one line height apart; answers the height used.
    static int paintLines(QPainter& painter, const QPoint& topLeft, int width,
                          const QStringList& lines, const QFont& font, int lineHeight,
                          const QColor& colour);
    // A small icon, then `text` on one line cut with "…".
    static void iconLine(QPainter& painter, const QRect& box, const QIcon& icon,
                         const QString& text, const QFont& font, const QColor& colour);
};
