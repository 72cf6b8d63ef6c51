#pragma once

#include "core/json/json_value.h"
#include "features/stock/domain/stock_mouvement.h"

#include <QJsonObject>

#include <optional>

// A movement as the server sends and takes it.
struct StockMouvementModel {
    // None when a text field holds something else than text.
    static std::optional<StockMouvement> fromJson(const JsonValue& json);
    // What a client may write: never the id, the stock before and after (the server computes
    // them), the date or the joined names.
    static QJsonObject toJson(const StockMouvement& mouvement);
};
