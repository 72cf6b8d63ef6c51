#pragma once

#include <QString>

// The locations of the stock: the stores (the section's home), their form, and the articles.
struct StockPaths {
    static QString magasins() { return QStringLiteral("/stock"); }
    static QString articles() { return QStringLiteral("/stock/articles"); }
    static QString newMagasin() { return QStringLiteral("/stock/magasins/nouveau"); }
    static QString editMagasin(int id) {
        return QStringLiteral("/stock/magasins/") + QString::number(id) +
               QStringLiteral("/modifier");
    }
};
