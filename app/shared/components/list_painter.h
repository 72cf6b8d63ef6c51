#pragma once

#include "core/theme/color_scheme.h"
#include "core/theme/text_style.h"
#include "shared/components/list_cell.h"

#include <QFont>
#include <QRect>

#include <functional>

class QPainter;
class QPixmap;
class QWidget;

// The pieces both list delegates paint, from the theme's tokens: text cut to its room, avatars,
// chips, switches, check boxes and action buttons. Sizes are the design's, in logical pixels.
class ListPainter {
  public:
    static constexpr int kChipHeight = 22;
    static constexpr QSize kSwitchSize{40, 24};
    static constexpr int kCheckBox = 18;
    static constexpr int kActionSize = 32;
    static constexpr int kActionGap = 2;
    static constexpr int kActionIcon = 18;

    static QFont font(const TextStyle& style) { return style.font(); }

    // One line, cut with "…" when it does not fit; true when it was cut.
    static bool text(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
                     const QColor& colour, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    static bool fits(const QString& text, const QFont& font, int width);

    static void avatar(QPainter& painter, const QRect& box, const ListAvatar& avatar,
                       const QPixmap& image, const QColor& surface);

    static QFont chipFont();
    // A chip with its dot, or with its icon.
    static int chipWidth(const QString& text);
    static int chipWidth(const ListChip& chip);
    // Drawn from the left of `area` as a compact badge (BadgePainter), as wide as its text or as
    // `area` allows.
    static QRect chip(QPainter& painter, const QRect& area, const ListChip& chip, bool dark);

    static void toggleSwitch(QPainter& painter, const QRect& box, bool on, bool enabled,
                             const ColorScheme& scheme);
    // Drawn by the application's style, like every other check box.
    static void check(QPainter& painter, const QRect& box, Qt::CheckState state, bool enabled,
                      const QWidget* widget);
    // A refused action is faded and never highlighted; a busy one is a ring in its colour.
    static void action(QPainter& painter, const QRect& box, const ListAction& action,
                       const ColorScheme& scheme, bool hovered, bool pressed, bool enabled = true,
                       bool busy = false);

    // Draws `paint` once per key and size into a pixmap, kept among the recent ones, and copies it
    // to `box` from then on.
    static void cached(QPainter& painter, const QRect& box, const QString& key,
                       const std::function<void(QPainter&, const QRectF&)>& paint);

    // The colour of a page-given accent (a chip's) on the shown theme: lighter on the dark one.
    static QColor accentOn(const QColor& colour, bool dark);
};
