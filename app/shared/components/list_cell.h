#pragma once

#include "core/theme/color_scheme.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QString>

#include <optional>

// The values the list views paint: a feature describes its cells and cards with them and the
// delegates draw them with the theme's tokens. None of them is a widget.

// A round picture: the image behind `key` (loaded by the list's fetch function, only once it is
// seen) or, until then and when there is none, the initials on `fill`.
struct ListAvatar {
    QString key;  // empty: initials only
    QString initials;
    QColor fill;
    QColor badge;  // a small dot at the bottom right (an active account); invalid: none
};

// A short label on a tinted pill in the page's colour (a role, a state), after a dot or, when
// given, an icon. An icon is made once and kept (its cache key names the chip's picture).
struct ListChip {
    QString text;
    QColor colour;
    QIcon icon;
};

// An on/off switch and the word beside it; a click asks the page for the other state.
struct ListToggle {
    bool on = false;
    bool enabled = true;
    QString label;
};

// An icon button of an actions cell or of a card, in a role of the scheme.
struct ListAction {
    QIcon icon;
    QString tooltip;
    QColor ColorScheme::*colour = &ColorScheme::onSurfaceVariant;
};

// A title with a muted line under it, after an optional avatar (a person, a site).
struct ListTwoLine {
    QString title;
    QString subtitle;
    std::optional<ListAvatar> avatar;
};

enum class ListCellKind { text, twoLine, chip, toggle, actions, check };

// How a column takes the table's width: a share by `stretch`, never under `min` pixels (a stretch
// of 0 keeps the column at `min`), and when it gives way on a narrow table: a priority of 0 keeps
// it always; otherwise the columns go from the highest priority number down (1 goes last) before
// any value that is never cut would be (ListColumnFit).
struct ListColumnWidth {
    int stretch = 1;
    int min = 72;
    int priority = 0;
};

// What a column is, whatever its items: the header's title, the kind of its cells, its width and,
// for an actions column, the look of its buttons.
struct ListColumnInfo {
    QString title;
    ListCellKind kind = ListCellKind::text;
    ListColumnWidth width;
    QList<ListAction> actions;
    QString placeholder = QStringLiteral("—");  // shown for an empty text, title or chip
    bool muted = false;                         // text in the muted colour
    // Never cut: the column is at least as wide as its widest value (numbers, references, dates;
    // chips, switches and buttons always are).
    bool whole = false;
};

// One cell of one item. Which fields count depends on the column's kind.
struct ListCell {
    QString text;  // text, title (two lines), chip label
    QString subtitle;
    std::optional<ListAvatar> avatar;
    QColor colour;  // chip
    QIcon icon;     // chip; none: a dot
    ListToggle toggle;
    quint32 actions = 0;          // bit i set: the column's action i is shown
    quint32 disabledActions = 0;  // bit i set: shown, faded, no clicks
    quint32 busyActions = 0;      // bit i set: a ring in place of the icon
    bool enabled = true;          // the selection check box
};
