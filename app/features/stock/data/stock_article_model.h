#pragma once

#include "core/json/json_value.h"
#include "features/stock/domain/stock_article.h"

#include <QJsonObject>

#include <optional>

// An article as the server sends and takes it.
struct StockArticleModel {
    // None when a text field holds something else than text (the answer cannot be read).
    static std::optional<StockArticle> fromJson(const JsonValue& json);
    // The writable fields: "id" and the optional ones only when present; never dates or names
    // joined by the server.
    static QJsonObject toJson(const StockArticle& article);
};
