#pragma once

#include <QList>

#include <optional>

// What a stored write does to a stock list loaded page by page (articles, stores): a created item
// goes first and counts, an updated one replaces the row of its id, a deleted one leaves and no
// longer counts.
struct StockListEdits {
    template <typename State, typename Item>
    static void created(State& state, QList<Item> State::*items, const Item& item) {
        (state.*items).prepend(item);
        state.total += 1;
    }

    template <typename State, typename Item>
    static void updated(State& state, QList<Item> State::*items, int id, const Item& item) {
        for (Item& row : state.*items) {
            if (row.id == id) {
                row = item;
            }
        }
    }

    template <typename State, typename Item>
    static void removed(State& state, QList<Item> State::*items, int id) {
        (state.*items).removeIf([id](const Item& row) { return row.id == id; });
        state.total -= 1;
    }
};
