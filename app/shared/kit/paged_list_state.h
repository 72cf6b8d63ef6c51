#pragma once

#include "core/errors/failure.h"

#include <QList>

#include <algorithm>
#include <optional>

// One page of a server-paged list with the filters it was asked for: what a list page shows.
template <typename Item, typename Filters>
struct PagedListState {
    QList<Item> items;
    int total = 0;
    int page = 1;
    int perPage = 0;
    bool isLoading = false;
    std::optional<Failure> error;  // the last load's failure; cleared when a load starts
    Filters filters{};

    // At least 1, so that an empty list still has its one (empty) page.
    int pageCount() const {
        if (perPage <= 0 || total <= 0) {
            return 1;
        }
        return std::max(1, (total + perPage - 1) / perPage);
    }

    bool operator==(const PagedListState&) const = default;
};
