#pragma once

#include "core/data/answer_reader.h"
#include "core/data/base_repository.h"
#include "features/stock/domain/stock_repository.h"

#include <memory>

class AppLogger;
class StockRemoteDataSource;
class WriteQueue;

// Reads the /stock answers into results, each operation with its own failure texts. Writes that
// fail for want of network go to the offline queue; the caller hears "queued" only when a row
// was written. Imports (multipart) are never queued.
class StockRepositoryImpl final : public StockRepository, public BaseRepository {
  public:
    StockRepositoryImpl(std::shared_ptr<StockRemoteDataSource> remote,
                        std::shared_ptr<WriteQueue> queue, AppLogger& logger);

    QCoro::Task<Result<PaginatedArticles>> getArticles(std::optional<bool> alerte, int page,
                                                       std::optional<QString> search) override;
    QCoro::Task<Result<StockArticle>> getArticle(int id) override;
    QCoro::Task<Result<StockArticle>> createArticle(QJsonObject body) override;
    QCoro::Task<Result<StockArticle>> updateArticle(int id, QJsonObject body) override;
    QCoro::Task<Result<void>> deleteArticle(int id) override;
    QCoro::Task<Result<QList<StockArticle>>> getArticlesEnAlerte() override;
    QCoro::Task<Result<StockStats>> getArticlesStats() override;
    QCoro::Task<Result<StockImportReport>> importArticles(QByteArray bytes,
                                                          QString fileName) override;
    QCoro::Task<Result<QByteArray>> downloadArticlesTemplate() override;
    QCoro::Task<Result<QByteArray>> downloadArticlesExport(QString format,
                                                           std::optional<QString> search) override;

    QCoro::Task<Result<PaginatedMagasins>> getMagasins(int page) override;
    QCoro::Task<Result<StockMagasin>> createMagasin(QJsonObject body) override;
    QCoro::Task<Result<StockMagasin>> updateMagasin(int id, QJsonObject body) override;
    QCoro::Task<Result<void>> deleteMagasin(int id) override;
    QCoro::Task<Result<StockStats>> getMagasinsStats() override;
    QCoro::Task<Result<StockImportReport>> importMagasins(QByteArray bytes,
                                                          QString fileName) override;
    QCoro::Task<Result<QByteArray>> downloadMagasinsTemplate() override;
    QCoro::Task<Result<QByteArray>> downloadMagasinsExport(QString format,
                                                           std::optional<QString> search) override;

    QCoro::Task<Result<PaginatedMouvements>> getMouvements(int articleId) override;
    QCoro::Task<Result<StockMouvement>> createMouvement(QJsonObject body) override;

    // A deletion's answer: any 2xx is done unless its JSON body says "success" false (then its
    // message, or a fixed text).
    Result<void> readDeletion(const ApiResult<ApiResponse>& answer, const QString& operation) const;
    // An import's answer: the report in "data" of a successful envelope; otherwise the server's
    // trimmed message or "Échec de l'import".
    Result<StockImportReport> readImport(const ApiResult<ApiResponse>& answer,
                                         const QString& operation) const;

  private:
    // The answer of a write already sent, or its offline hand-off after a network error.
    template <typename T, typename Map>
    QCoro::Task<Result<T>> write(QCoro::Task<ApiResult<ApiResponse>> call, QString method,
                                 QString endpoint, QJsonObject body, QString queuedText, Map map);
    QCoro::Task<Result<void>> remove(QCoro::Task<ApiResult<ApiResponse>> call, QString endpoint,
                                     QString operation);
    Result<QByteArray> readFile(const ApiResult<QByteArray>& answer, const QString& text,
                                const QString& operation) const;

    std::shared_ptr<StockRemoteDataSource> remote_;
    AnswerReader answers_;
};
