/*
 * Reads the stock figures key by key from one JSON object, so an unreadable figure falls back to 0
 * alone and leaves the others as the server sent them.
 */
#include "features/stock/data/stock_stats_model.h"

#include "features/stock/data/stock_reads.h"

StockStats StockStatsModel::fromJson(const JsonValue& json) {
    StockStats s;
    s.totalMagasins = StockReads::intOrZero(json["total_magasins"]);
    s.totalArticles = StockReads::intOrZero(json["total_articles"]);
    // A number or text holding one; anything else is 0.
    const JsonValue value = json["valeur_totale_stock"];
    s.valeurTotaleStock = value.isNumber() || value.isText() ? StockReads::real(value) : 0;
    s.articlesEnAlerte = StockReads::intOrZero(json["articles_en_alerte"]);
    return s;
}
