#pragma once

#include "shared/components/list_cell.h"

#include <functional>

// An icon button of a list's rows or cards: its look, what it does with the item, whether the
// item shows it (none: every item does), whether it takes clicks (none: it does; a refused one is
// drawn faded) and whether it stands for work under way on the item (a ring in place of its icon,
// no clicks).
template <typename Item>
struct RowAction {
    ListAction look;
    std::function<void(const Item&)> run;
    std::function<bool(const Item&)> shown;
    std::function<bool(const Item&)> enabled;
    std::function<bool(const Item&)> busy;
};

// Bit i set when the item shows action i.
template <typename Item>
quint32 shownActions(const QList<RowAction<Item>>& actions, const Item& item) {
    quint32 bits = 0;
    for (int i = 0; i < actions.size() && i < 32; ++i) {
        if (!actions[i].shown || actions[i].shown(item)) {
            bits |= 1u << i;
        }
    }
    return bits;
}

// Bit i set when action i is shown but takes no click (refused, or busy) for the item.
template <typename Item>
quint32 disabledActions(const QList<RowAction<Item>>& actions, const Item& item) {
    quint32 bits = 0;
    for (int i = 0; i < actions.size() && i < 32; ++i) {
        const bool refused = actions[i].enabled && !actions[i].enabled(item);
        if (refused || (actions[i].busy && actions[i].busy(item))) {
            bits |= 1u << i;
        }
    }
    return bits;
}

// Bit i set when action i shows a ring for the item.
template <typename Item>
quint32 busyActions(const QList<RowAction<Item>>& actions, const Item& item) {
    quint32 bits = 0;
    for (int i = 0; i < actions.size() && i < 32; ++i) {
        if (actions[i].busy && actions[i].busy(item)) {
            bits |= 1u << i;
        }
    }
    return bits;
}

template <typename Item>
QList<ListAction> actionLooks(const QList<RowAction<Item>>& actions) {
    QList<ListAction> looks;
    for (const RowAction<Item>& action : actions) {
        looks.append(action.look);
    }
    return looks;
}
