#pragma once

// The stock's figures as the server computes them; the same record serves the article list and
// the store list.
struct StockStats {
    int totalMagasins = 0;
    int totalArticles = 0;
    double valeurTotaleStock = 0;
    int articlesEnAlerte = 0;

    bool operator==(const StockStats&) const = default;
};
