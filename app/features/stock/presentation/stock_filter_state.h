#pragma once

#include <QString>

#include <optional>

// The article list's filter: alert (none: all; true: in alert only; false: not in alert) and
// search text (none: no search).
struct StockFilterState {
    std::optional<bool> alerte;
    std::optional<QString> search;

    bool operator==(const StockFilterState&) const = default;
};
