#pragma once

#include <QString>

// The locations of the stock: the stores (the section's home), their form, the articles with
// their detail and form, and the movement form of an article.
struct StockPaths {
    static QString magasins() { return QStringLiteral("/stock"); }
    static QString articles() { return QStringLiteral("/stock/articles"); }
    static QString newArticle() { return QStringLiteral("/stock/articles/nouveau"); }
    static QString article(int id) {
        return QStringLiteral("/stock/articles/") + QString::number(id);
    }
    static QString editArticle(int id) { return article(id) + QStringLiteral("/modifier"); }
    static QString newMouvement(int articleId) {
        return article(articleId) + QStringLiteral("/mouvement");
    }
    static QString newMagasin() { return QStringLiteral("/stock/magasins/nouveau"); }
    static QString editMagasin(int id) {
        return QStringLiteral("/stock/magasins/") + QString::number(id) +
               QStringLiteral("/modifier");
    }
};
