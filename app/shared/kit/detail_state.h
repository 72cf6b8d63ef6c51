#pragma once

#include "core/errors/failure.h"

#include <optional>

// What a detail page shows of one item: the item once loaded, whether a load runs, the last
// load's failure. `started` stays false until the first load begins, so that the page's first
// frame reads as loading, not as "not found".
template <typename Item>
struct DetailState {
    std::optional<Item> item;
    bool started = false;
    bool isLoading = false;
    std::optional<Failure> error;

    bool operator==(const DetailState&) const = default;
};
