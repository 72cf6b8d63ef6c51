#pragma once

#include "core/json/json_value.h"
#include "features/stock/domain/stock_magasin.h"

#include <QJsonObject>

#include <optional>

// A store as the server sends and takes it.
struct StockMagasinModel {
    // None when a text field holds something else than text.
    static std::optional<StockMagasin> fromJson(const JsonValue& json);
    // The writable fields, the optional ones only when present.
    static QJsonObject toJson(const StockMagasin& magasin);
};
