/*
 * Holds the ticked keys twice: a list that remembers the order of ticking and a hash set that
 * answers whether a key is in. The private add() and remove() change both together and stay
 * silent, while the public calls build on them or update both containers themselves. Each public
 * change emits changed() at most once, and only if something really changed.
 */
#include "shared/components/list_selection.h"

ListSelection::ListSelection(QObject* parent) : QObject(parent) {}

bool ListSelection::add(ListKey key) {
    if (lookup_.contains(key)) {
        return false;
    }
    lookup_.insert(key);
    order_.append(key);
    return true;
}

bool ListSelection::remove(ListKey key) {
    // The set is asked first, so a key that is not ticked never costs the linear search through
    // the list.
    if (!lookup_.remove(key)) {
        return false;
    }
    order_.removeOne(key);
    return true;
}

void ListSelection::select(ListKey key) {
    if (add(key)) {
        Q_EMIT changed();
    }
}

void ListSelection::deselect(ListKey key) {
    if (remove(key)) {
        Q_EMIT changed();
    }
}

void ListSelection::toggle(ListKey key) {
    setSelected(key, !contains(key));
}

void ListSelection::setSelected(ListKey key, bool selected) {
    if (selected) {
        select(key);
    } else {
        deselect(key);
    }
}

void ListSelection::selectPage(const QList<ListKey>& keys, bool selected) {
    bool any = false;
    if (selected) {
        for (const ListKey key : keys) {
            // add() stands left of the || so that it runs for each key; the other way round, the
            // first new key would skip the rest.
            any = add(key) || any;
        }
    } else {
        // One pass over the order rather than one search per key of the page.
        QSet<ListKey> gone;
        for (const ListKey key : keys) {
            if (lookup_.remove(key)) {
                gone.insert(key);
            }
        }
        any = !gone.isEmpty();
        if (any) {
            order_.removeIf([&gone](ListKey key) { return gone.contains(key); });
        }
    }
    if (any) {
        Q_EMIT changed();
    }
}

void ListSelection::clear() {
    if (order_.isEmpty()) {
        return;
    }
    order_.clear();
    lookup_.clear();
    Q_EMIT changed();
}

Qt::CheckState ListSelection::stateOf(const QList<ListKey>& keys) const {
    qsizetype ticked = 0;
    for (const ListKey key : keys) {
        ticked += lookup_.contains(key) ? 1 : 0;
    }
    // Tested before the comparison with the size, since an empty page would otherwise match 0 == 0
    // and come out checked.
    if (ticked == 0) {
        return Qt::Unchecked;
    }
    return ticked == keys.size() ? Qt::Checked : Qt::PartiallyChecked;
}
