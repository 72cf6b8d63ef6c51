#pragma once

#include "core/errors/result.h"
#include "features/stock/domain/stock_article.h"
#include "features/stock/domain/stock_import_report.h"
#include "features/stock/domain/stock_magasin.h"
#include "features/stock/domain/stock_mouvement.h"
#include "features/stock/domain/stock_stats.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Articles, stores and movements on the server. Every operation answers a failure or its value.
// Write bodies are the JSON fields the calling form built.
class StockRepository {
  public:
    // Every stock list is paged by 15; an article's history is only ever its first page.
    static constexpr int kPageSize = 15;

    virtual ~StockRepository() = default;

    // `alerte`: true for the articles in alert only, false for the others, none for all.
    virtual QCoro::Task<Result<PaginatedArticles>> getArticles(std::optional<bool> alerte, int page,
                                                               std::optional<QString> search) = 0;
    virtual QCoro::Task<Result<StockArticle>> getArticle(int id) = 0;
    virtual QCoro::Task<Result<StockArticle>> createArticle(QJsonObject body) = 0;
    virtual QCoro::Task<Result<StockArticle>> updateArticle(int id, QJsonObject body) = 0;
    virtual QCoro::Task<Result<void>> deleteArticle(int id) = 0;
    virtual QCoro::Task<Result<QList<StockArticle>>> getArticlesEnAlerte() = 0;
    virtual QCoro::Task<Result<StockStats>> getArticlesStats() = 0;
    virtual QCoro::Task<Result<StockImportReport>> importArticles(QByteArray bytes,
                                                                  QString fileName) = 0;
    virtual QCoro::Task<Result<QByteArray>> downloadArticlesTemplate() = 0;
    // `format`: "csv" or "xlsx".
    virtual QCoro::Task<Result<QByteArray>> downloadArticlesExport(
        QString format, std::optional<QString> search) = 0;

    virtual QCoro::Task<Result<PaginatedMagasins>> getMagasins(int page) = 0;
    virtual QCoro::Task<Result<StockMagasin>> createMagasin(QJsonObject body) = 0;
    virtual QCoro::Task<Result<StockMagasin>> updateMagasin(int id, QJsonObject body) = 0;
    virtual QCoro::Task<Result<void>> deleteMagasin(int id) = 0;
    virtual QCoro::Task<Result<StockStats>> getMagasinsStats() = 0;
    virtual QCoro::Task<Result<StockImportReport>> importMagasins(QByteArray bytes,
                                                                  QString fileName) = 0;
    virtual QCoro::Task<Result<QByteArray>> downloadMagasinsTemplate() = 0;
    virtual QCoro::Task<Result<QByteArray>> downloadMagasinsExport(
        QString format, std::optional<QString> search) = 0;

    // The first 15 movements of the article, newest first as the server lists them.
    virtual QCoro::Task<Result<PaginatedMouvements>> getMouvements(int articleId) = 0;
    virtual QCoro::Task<Result<StockMouvement>> createMouvement(QJsonObject body) = 0;
};
