/*
 * Offers one method for each call the application makes on interventions, plus two static query
 * builders that can be used without a client. A call yields the client's own result type, so
 * reading the JSON and dealing with a failure are left to the caller. The only state is the shared
 * client.
 */
#pragma once

#include "core/network/api_client.h"

#include <QCoroTask>
#include <QJsonObject>

#include <memory>
#include <optional>

// The /interventions calls. Answers each raw response or the client's error, unchanged.
class InterventionRemoteDataSource {
  public:
    // The client must not be null: the calls use it without a test.
    explicit InterventionRemoteDataSource(std::shared_ptr<ApiClient> client)
        : client_(std::move(client)) {}

    // In the server's order: page, per_page, then statut, type and search when given.
    static QueryParams listQuery(int page, int perPage, const std::optional<QString>& statut,
                                 const std::optional<QString>& type,
                                 const std::optional<QString>& search);
    // format, then statut and search, or the ids ("12,7,30") instead when there are any.
    static QueryParams exportQuery(const QString& format, const std::optional<QString>& statut,
                                   const std::optional<QString>& search, const QList<int>& ids);

    // The filters are taken by value because this is a coroutine: references could dangle while it
    // waits for the server.
    QCoro::Task<ApiResult<ApiResponse>> getInterventions(int page, int perPage,
                                                         std::optional<QString> statut,
                                                         std::optional<QString> type,
                                                         std::optional<QString> search);
    QCoro::Task<ApiResult<ApiResponse>> getIntervention(int id);
    // The body goes out as the caller built it; no key is added or checked here.
    QCoro::Task<ApiResult<ApiResponse>> createIntervention(QJsonObject data);
    QCoro::Task<ApiResult<ApiResponse>> updateIntervention(int id, QJsonObject data);
    QCoro::Task<ApiResult<ApiResponse>> deleteIntervention(int id);
    QCoro::Task<ApiResult<ApiResponse>> startIntervention(int id);
    QCoro::Task<ApiResult<ApiResponse>> completeIntervention(int id, QJsonObject data);
    QCoro::Task<ApiResult<ApiResponse>> getToday();
    QCoro::Task<ApiResult<ApiResponse>> getStats();
    // Yields the file's bytes and not an ApiResponse, since the answer is a document to save.
    QCoro::Task<ApiResult<QByteArray>> exportInterventions(QString format,
                                                           std::optional<QString> statut,
                                                           std::optional<QString> search,
                                                           QList<int> ids);

  private:
    std::shared_ptr<ApiClient> client_;
};
