#pragma once

#include "shared/components/list_cell.h"

#include <QStringList>

// One item as a card of the narrow list: a leading avatar, a title, a subtitle, chips, muted
// detail lines, and a trailing switch or the card's actions; a selection check box before it all
// when the list has one.
struct ListCard {
    std::optional<ListAvatar> avatar;
    QString title;
    QString subtitle;
    QList<ListChip> chips;
    QStringList lines;
    // A line's own colour (a rating's), by its index in `lines`; invalid or missing: muted.
    QList<QColor> lineColours;
    std::optional<ListToggle> toggle;
    quint32 actions = 0;     // bit i set: the card's action i is shown (set by the list)
    bool checkable = false;  // the check box takes clicks (set by the list)
};

// What the cards of one list share: their size, whether they have a check box, their actions'
// looks, and whether the feature paints them itself.
struct ListCardInfo {
    int height = 120;
    int minWidth = 300;
    bool check = false;
    QList<ListAction> actions;
    bool custom = false;
};
