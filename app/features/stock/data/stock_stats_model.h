#pragma once

#include "core/json/json_value.h"
#include "features/stock/domain/stock_stats.h"

// The statistics as the server sends them. Always read: an unreadable count is 0.
struct StockStatsModel {
    static StockStats fromJson(const JsonValue& json);
};
