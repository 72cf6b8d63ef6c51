#pragma once

#include "core/network/api_client.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

// The /stock calls. Answers each raw response (or file's bytes) or the client's error, unchanged.
class StockRemoteDataSource {
  public:
    explicit StockRemoteDataSource(std::shared_ptr<ApiClient> client)
        : client_(std::move(client)) {}

    // page, per_page (15), alerte ("true"/"false", only when given), search (whenever given, even
    // empty).
    static QueryParams articlesQuery(std::optional<bool> alerte, int page,
                                     const std::optional<QString>& search);
    // "<resource>/export?format=…[&search=…]": search only when not empty; keys and values
    // encoded as query components (a space as "+").
    static QString exportPath(const QString& resource, const QString& format,
                              const std::optional<QString>& search);

    QCoro::Task<ApiResult<ApiResponse>> getArticles(std::optional<bool> alerte, int page,
                                                    std::optional<QString> search);
    QCoro::Task<ApiResult<ApiResponse>> getArticle(int id);
    QCoro::Task<ApiResult<ApiResponse>> createArticle(QJsonObject body);
    QCoro::Task<ApiResult<ApiResponse>> updateArticle(int id, QJsonObject body);
    QCoro::Task<ApiResult<ApiResponse>> deleteArticle(int id);
    QCoro::Task<ApiResult<ApiResponse>> getArticlesEnAlerte();
    QCoro::Task<ApiResult<ApiResponse>> getArticlesStats();
    QCoro::Task<ApiResult<ApiResponse>> importArticles(QByteArray bytes, QString fileName);
    QCoro::Task<ApiResult<QByteArray>> downloadArticlesTemplate();
    QCoro::Task<ApiResult<QByteArray>> downloadArticlesExport(QString format,
                                                              std::optional<QString> search);

    QCoro::Task<ApiResult<ApiResponse>> getMagasins(int page);
    QCoro::Task<ApiResult<ApiResponse>> createMagasin(QJsonObject body);
    QCoro::Task<ApiResult<ApiResponse>> updateMagasin(int id, QJsonObject body);
    QCoro::Task<ApiResult<ApiResponse>> deleteMagasin(int id);
    QCoro::Task<ApiResult<ApiResponse>> getMagasinsStats();
    QCoro::Task<ApiResult<ApiResponse>> importMagasins(QByteArray bytes, QString fileName);
    QCoro::Task<ApiResult<QByteArray>> downloadMagasinsTemplate();
    QCoro::Task<ApiResult<QByteArray>> downloadMagasinsExport(QString format,
                                                              std::optional<QString> search);

    // Always page 1 of 15: an article's history is never read further.
    QCoro::Task<ApiResult<ApiResponse>> getMouvements(int articleId);
    QCoro::Task<ApiResult<ApiResponse>> createMouvement(QJsonObject body);

    static QString articlePath(int id);
    static QString magasinPath(int id);

  private:
    QCoro::Task<ApiResult<ApiResponse>> upload(QString path, QByteArray bytes, QString fileName);

    std::shared_ptr<ApiClient> client_;
};
