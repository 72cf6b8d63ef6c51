#pragma once

#include "shared/components/list_cell.h"

#include <functional>

// An icon button of a list's rows or cards: its look, what it does with the item, and whether the
// item shows it (none: every item does).
template <typename Item>
struct RowAction {
    ListAction look;
    std::function<void(const Item&)> run;
    std::function<bool(const Item&)> shown;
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

template <typename Item>
QList<ListAction> actionLooks(const QList<RowAction<Item>>& actions) {
    QList<ListAction> looks;
    for (const RowAction<Item>& action : actions) {
        looks.append(action.look);
    }
    return looks;
}
